// The real program on the headless desktop driven by hexplay scripts, and what it leaves: the game's state as
// hexplay tells it, the settings file, the sounds started.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "build_keys.h"
#include "model/geometry.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "persist/scores.h"
#include "scratch_dir.h"

namespace {

// The game as a state file of hexplay tells it.
struct GameState {
  std::map<std::string, std::string> values;  // first word -> the rest of the line
  std::vector<std::string> rows;
  std::string text;

  const std::string& Text() const { return text; }
  int32_t Int(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? -999 : std::atoi(it->second.c_str());
  }
  int32_t Cell(int32_t col, int32_t row) const {
    std::istringstream in(rows.at(row));
    int32_t v = 0;
    for (int32_t c = 0; c <= col; ++c) in >> v;
    return v;
  }
  // State 0 inactive, 1 armed, 2 selectable, of shooter i.
  int32_t ShooterState(int32_t i) const {
    return std::atoi(values.at("shooter" + std::to_string(i)).substr(6).c_str());
  }
};

class ProgramTest : public ScratchDir {
 protected:
  // Runs the script; the program's exit status (-1 when it did not end by itself).
  int Play(const std::string& script, uint32_t seed = 1, const std::string& options = "") {
    const int status = std::system(Command(script, "", seed, options).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Two copies of the program at once on the same settings file, each with its script (the scripts' "signal" and
  // "wait" lines set the order of what they do; the file "a-ended" or "b-ended" appears once a copy has ended);
  // both exit statuses, -1 for one that did not end by itself. Each copy's standard error goes to stderr-a.txt
  // and stderr-b.txt.
  std::pair<int, int> PlayTogether(const std::string& a, const std::string& b) {
    const auto copy = [&](const std::string& script, const std::string& name, uint32_t seed) {
      return "(" + Command(script, "-" + name, seed, "") + "; echo $? >'" + Path("status-" + name) + "'; touch '" +
             Path(name + "-ended") + "')";
    };
    const std::string command = copy(a, "a", 1) + " & " + copy(b, "b", 2) + " & wait";
    std::system(command.c_str());
    const auto status = [&](const char* name) {
      const std::string text = Slurp(Path(name));
      return text.empty() ? -1 : std::atoi(text.c_str());
    };
    return {status("status-a"), status("status-b")};
  }

  // The shell command that runs hexplay on a script; copy names the files of one of two copies.
  std::string Command(const std::string& script, const std::string& copy, uint32_t seed, const std::string& options) {
    const std::string scriptPath = Path("script" + copy + ".txt");
    Spit(scriptPath, script);
    const char* data = std::getenv("HEX_DATA_DIR");
    // Relative names in the script are files of the scratch folder.
    const std::string tool = std::filesystem::absolute("bin/hexplay").string();
    return "cd '" + dir_.string() + "' && '" + tool + "' --data '" + std::string(data ? data : "data") +
           "' --settings '" + Settings() + "' --seed " + std::to_string(seed) + " --sounds '" +
           Path("sounds" + copy + ".txt") + "' " + options + " '" + scriptPath + "' 2>'" +
           Path("stderr" + copy + ".txt") + "'";
  }

  std::string Settings() const { return Path("hexorbia.dat"); }

  // Screenshots worth a look are kept in the build's review/game-end folder.
  void KeepForReview(std::initializer_list<const char*> names) const {
    const std::filesystem::path folder = "review/game-end";
    std::filesystem::create_directories(folder);
    for (const char* name : names) {
      std::filesystem::copy_file(Path(name), folder / name, std::filesystem::copy_options::overwrite_existing);
    }
  }

  GameState State(const std::string& name) const {
    GameState state;
    state.text = Slurp(Path(name));
    std::istringstream in(state.text);
    for (std::string line; std::getline(in, line);) {
      const size_t space = line.find(' ');
      const std::string key = line.substr(0, space);
      const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
      if (key == "row") {
        state.rows.push_back(rest);
      } else {
        state.values[key] = rest;
      }
    }
    return state;
  }

  // The settings text of the file the program left, or a store to write one from.
  OConfig ReadSettings() const {
    std::string text;
    EXPECT_TRUE(ReadEncryptedFile(Settings().c_str(), text, kSettingsKey));
    OConfig store;
    store.Parse(text);
    return store;
  }
  void WriteSettings(OConfig& store) const {
    ASSERT_TRUE(WriteEncryptedFile(Settings().c_str(), store.ToText(), kSettingsKey));
  }
  // A settings file with sound on (the sound log shows every shot) and the options given.
  void WriteOptions(const std::map<std::string, int32_t>& options) const {
    OConfig store;
    store.SetString("Game.Scores.Table", "");
    store.SetInt("Game.Options.Sound", 1);
    for (const auto& [key, value] : options) store.SetInt(key, value);
    WriteSettings(store);
  }

  int32_t Sounds(const std::string& file) const {
    std::istringstream in(Slurp(Path("sounds.txt")));
    int32_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(file) != std::string::npos;
    return n;
  }

  // A saved game one miss from its end, kept with autosave on: the board is empty but for the two outermost
  // rows of sector 2, which belongs to the player to move; shooter 0 is armed with a colour not on the board
  // and its round has no attempt left, so a shot at the centre lands alone and the lines then due overflow.
  void WriteNearlyOverGame(int32_t variant, const std::vector<int32_t>& scores, const std::string& table,
                           bool player2Computer = false) const {
    OConfig store;
    store.SetInt("Game.Options.Autosave", 1);
    store.SetInt("Game.Options.Sound", 1);
    store.SetInt("Game.Options.GameKind", variant);
    store.SetString("Game.Scores.Table", table);
    store.SetInt("field.saved", 1);
    store.SetInt("field.player2", player2Computer ? 1 : 0);
    std::vector<int32_t> cells(kGridSize * kGridSize, 0);
    for (int32_t row = 0; row < kGridSize; ++row) {
      for (int32_t col = 0; col < kGridSize; ++col) cells[row * kGridSize + col] = centreTemplate[col][row];
    }
    for (int32_t sectorRow = kSectorRows - 2; sectorRow < kSectorRows; ++sectorRow) {
      for (int32_t k = 0; k < sectorRow + 4; ++k) {
        const CellPos at = sectorCells[2][sectorRow][k];
        cells[at.row * kGridSize + at.col] = 1;
      }
    }
    // The shooters hold colour 2, so one sphere of it lies far from where the final shot lands.
    const CellPos lone = sectorCells[5][0][0];
    cells[lone.row * kGridSize + lone.col] = 2;
    store.SetIntArray("field.ball_colors", cells);
    std::vector<int32_t> sixScores(kSectorCount, 0);
    std::copy(scores.begin(), scores.end(), sixScores.begin());
    store.SetIntArray("field.player_scores", sixScores);
    store.SetIntArray("field.next_colors", std::vector<int32_t>(kSectorCount, 2));
    store.SetInt("field.current_player", 0);
    store.SetInt("field.current_shooter", 0);
    for (int32_t i = 0; i < kSectorCount; ++i) {
      const std::string shooter = "field.shooter" + std::to_string(i) + ".";
      store.SetInt(shooter + "state", i == 0 ? 1 : 0);
      store.SetInt(shooter + "last_color", 2);
      store.SetInt(shooter + "try_count", 0);
      store.SetInt(shooter + "max_try_count", 3);
    }
    WriteSettings(store);
  }
  // The shot that ends such a game, and the time by which its game-over screen is open.
  static constexpr const char* kFinalShot = "3000 click 329 301\n";
  static constexpr int32_t kOverBy = 9000;

  // Clicks the current shooter to pick it and fires at (x, y) at time t; the prediction goes to predict.txt.
  static std::string Shot(int32_t t, int32_t shooter, int32_t x, int32_t y) {
    const PointI at = shooterPositions[shooter];
    std::ostringstream s;
    s << t << " click " << at.x << ' ' << at.y << '\n'
      << t + 100 << " predict " << x << ' ' << y << " predict.txt\n"
      << t + 200 << " click " << x << ' ' << y << '\n';
    return s.str();
  }
};

// The novice list of variant 0 holds two results; the list of variant 1 must never change with it.
constexpr const char* kScoresTable = "3-4-120\tAnn\t0\t9000\n3-4-120\tBob\t0\t1000\n3-4-120\tCid\t100\t50000\n";

inline std::vector<std::string> TopList(const GameState& state) {
  std::vector<std::string> rows;
  std::istringstream in(state.Text());
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("top ", 0) == 0) rows.push_back(line.substr(4));
  }
  return rows;
}

}  // namespace
