// The layer check: every file includes only headers of its own library and of the libraries it links.
//
//   hex_layercheck <link graph file> <source folder>
//
// The graph file is what the build writes (hex_write_link_graph in cmake/Hex.cmake): each target with its
// folder, sources, links and include folders. A file may include a header of a library L when L is its own
// library, or one its library links directly, or one reached from those through public links. A library's
// private links are its own business. Helpers of a test folder tests/<x>/ belong to the library of src/<x>/;
// files outside every target's folder (tests/*.h, generated headers) belong to no library and are free.
// Cycles in the links are refused too. Exit 0 when all is well, 1 with one line per fault, 2 on bad input.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Target {
  std::string name;
  fs::path dir;
  std::vector<fs::path> sources;
  std::vector<std::string> links;   // everything it links, public or private
  std::vector<std::string> publics; // what it passes on to whoever links it
  std::vector<fs::path> includeDirs;
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// "$<LINK_ONLY:x>" is linked but not passed on for compiling; other generator expressions are not ours.
std::vector<std::string> PlainNames(const std::string& list, bool keepLinkOnly) {
  std::vector<std::string> names;
  for (std::string item : Split(list, ';')) {
    const std::string linkOnly = "$<LINK_ONLY:";
    if (item.rfind(linkOnly, 0) == 0) {
      if (!keepLinkOnly) continue;
      item = item.substr(linkOnly.size(), item.size() - linkOnly.size() - 1);
    }
    if (item.find("$<") == std::string::npos) names.push_back(item);
  }
  return names;
}

bool ReadGraph(const fs::path& file, std::map<std::string, Target>& targets) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  Target* current = nullptr;
  while (std::getline(in, line)) {
    std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 2) continue;
    if (fields[0] == "target" && fields.size() >= 4) {
      current = &targets[fields[1]];
      current->name = fields[1];
      current->dir = fs::path(fields[3]).lexically_normal();
      continue;
    }
    if (!current) return false;
    if (fields[0] == "SOURCES") {
      for (const std::string& s : PlainNames(fields[1], false)) {
        fs::path p = fs::path(s).is_absolute() ? fs::path(s) : current->dir / s;
        current->sources.push_back(p.lexically_normal());
      }
    } else if (fields[0] == "LINK_LIBRARIES") {
      current->links = PlainNames(fields[1], true);
    } else if (fields[0] == "INTERFACE_LINK_LIBRARIES") {
      current->publics = PlainNames(fields[1], false);
    } else if (fields[0] == "INCLUDE_DIRECTORIES" || fields[0] == "INTERFACE_INCLUDE_DIRECTORIES") {
      for (const std::string& d : PlainNames(fields[1], false)) current->includeDirs.push_back(fs::path(d));
    }
  }
  // A library made of headers only has no link line of its own: what it passes on is what it links.
  for (auto& [name, target] : targets) {
    if (target.links.empty()) target.links = target.publics;
  }
  // Only the project's own targets make layers; system and package libraries are left out.
  for (auto& [name, target] : targets) {
    auto foreign = [&](const std::string& n) { return !targets.count(n); };
    target.links.erase(std::remove_if(target.links.begin(), target.links.end(), foreign), target.links.end());
    target.publics.erase(std::remove_if(target.publics.begin(), target.publics.end(), foreign),
                         target.publics.end());
  }
  return true;
}

// One line per cycle found, each named from where it closes.
std::vector<std::string> Cycles(const std::map<std::string, Target>& targets) {
  std::vector<std::string> found;
  std::map<std::string, int> state;  // 0 new, 1 on the current path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& name) {
    state[name] = 1;
    path.push_back(name);
    for (const std::string& next : targets.at(name).links) {
      if (state[next] == 1) {
        std::string text;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) text += *it + " -> ";
        found.push_back("cycle: " + text + next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[name] = 2;
  };
  for (const auto& [name, target] : targets) {
    if (state[name] == 0) visit(name);
  }
  return found;
}

// The target itself, what it links, and what those pass on, all the way down.
std::set<std::string> Visible(const std::map<std::string, Target>& targets, const Target& target) {
  std::set<std::string> seen{target.name};
  std::vector<std::string> todo(target.links.begin(), target.links.end());
  while (!todo.empty()) {
    std::string name = todo.back();
    todo.pop_back();
    if (!seen.insert(name).second) continue;
    for (const std::string& next : targets.at(name).publics) todo.push_back(next);
  }
  return seen;
}

// The name in an #include "name" line; empty for any other line (system headers come in <>).
std::string QuotedInclude(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return {};
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return {};
  const size_t end = line.find('"', at + 1);
  return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
}

bool IsWithin(const fs::path& path, const fs::path& dir) {
  auto rel = path.lexically_relative(dir);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LINK_GRAPH SOURCE_DIR\n", argv[0]);
    return 2;
  }
  std::map<std::string, Target> targets;
  if (!ReadGraph(argv[1], targets) || targets.empty()) {
    std::fprintf(stderr, "layercheck: cannot read the link graph %s\n", argv[1]);
    return 2;
  }
  const fs::path root = fs::weakly_canonical(fs::absolute(argv[2]));

  std::vector<std::string> faults = Cycles(targets);
  if (!faults.empty()) {
    // Visibility over a cycle means nothing; say what to untangle first.
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    return 1;
  }

  // Which targets a folder's files belong to: its own, and for tests/<x>/ also the library of src/<x>/.
  std::map<fs::path, std::vector<const Target*>> byDir;
  for (const auto& [name, target] : targets) byDir[target.dir].push_back(&target);
  auto ownersOf = [&](const fs::path& file) {
    std::vector<const Target*> owners;
    fs::path dir = file.parent_path();
    if (byDir.count(dir)) owners = byDir[dir];
    fs::path rel = dir.lexically_relative(root);
    if (rel.begin() != rel.end() && *rel.begin() == "tests" && byDir.count(root / "src" / rel.filename())) {
      for (const Target* t : byDir[root / "src" / rel.filename()]) owners.push_back(t);
    }
    return owners;
  };

  size_t checked = 0;
  for (const auto& [dir, dirTargets] : byDir) {
    if (!IsWithin(dir, root) || !fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      // A source answers to the targets that compile it; a header (or a source of another build, such as a
      // fuzz target) to every target of its folder.
      std::vector<const Target*> rights;
      for (const Target* t : dirTargets) {
        if (std::find(t->sources.begin(), t->sources.end(), file) != t->sources.end()) rights.push_back(t);
      }
      if (rights.empty()) rights = dirTargets;
      std::set<std::string> visible;
      std::vector<fs::path> searchDirs{dir};
      for (const Target* t : rights) {
        for (const std::string& name : Visible(targets, *t)) {
          visible.insert(name);
          const auto& dirs = targets.at(name).includeDirs;
          searchDirs.insert(searchDirs.end(), dirs.begin(), dirs.end());
        }
      }
      std::ifstream in(file);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const std::string name = QuotedInclude(line);
        if (name.empty()) continue;
        fs::path header;
        for (const fs::path& d : searchDirs) {
          if (fs::is_regular_file(d / name)) {
            header = (d / name).lexically_normal();
            break;
          }
        }
        if (header.empty()) continue;  // a system header, or one of another layer's build
        std::vector<const Target*> owners = ownersOf(header);
        if (owners.empty()) continue;
        bool allowed = std::any_of(owners.begin(), owners.end(),
                                   [&](const Target* t) { return visible.count(t->name) != 0; });
        if (!allowed) {
          std::string who;
          for (const Target* t : rights) who += (who.empty() ? "" : " or ") + t->name;
          faults.push_back(file.lexically_relative(root).string() + ":" + std::to_string(number) + ": includes " +
                           header.lexically_relative(root).string() + " of " + owners.front()->name + ", which " +
                           who + " does not link");
        }
      }
      ++checked;
    }
  }
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  if (!faults.empty()) return 1;
  if (checked == 0) {
    // A graph from another folder checks nothing, which must not pass for a clean tree.
    std::fprintf(stderr, "layercheck: no file of %s belongs to a target of the graph\n", root.c_str());
    return 2;
  }
  std::printf("layercheck: %zu files of %zu targets include only what their links allow\n", checked,
              targets.size());
  return 0;
}
