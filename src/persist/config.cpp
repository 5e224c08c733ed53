// The key/value store: getters and setters of the three value forms, the text reader and the text writer.
#include "persist/config.h"

#include <algorithm>
#include <cstring>

int32_t TextToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

namespace {

// Hexadecimal digits after "0x", as sscanf's "%x" reads them; false when there are none.
bool HexToInt(std::string_view digits, int32_t& result) {
  uint64_t value = 0;
  size_t i = 0;
  for (; i < digits.size(); ++i) {
    char c = digits[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) break;
    value = value * 16 + static_cast<uint64_t>(d);
    if (value > UINT32_MAX) value = UINT32_MAX;
  }
  if (i == 0) return false;
  result = static_cast<int32_t>(static_cast<uint32_t>(value));
  return true;
}

// The value text between its first and last characters (the quotes or brackets, whatever they are).
std::string_view Inner(const std::string& value) {
  if (value.size() < 2) return {};
  return std::string_view(value).substr(1, value.size() - 2);
}

bool IsSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The reader of configuration texts. Positions never pass the end of the text.
class Reader {
 public:
  explicit Reader(std::string_view text) : t_(text), n_(text.size()) {}

  // Parses into values; true on success.
  bool Run(std::map<std::string, std::string>& values) {
    std::string prefix;
    for (;;) {
      if (p_ >= n_) return true;
      std::string name = ReadName();
      if (p_ >= n_ && !name.empty()) return false;
      // Only white space may end the text; a stray "=" would otherwise end the reading early, silently.
      if (name.empty()) return p_ >= n_ || (p_ + 1 == n_ && IsSpace(t_[p_]));
      if (name == "}") {
        if (prefix.empty()) return false;
        // The dot before the last part; a prefix of a single dot (a block named from a leading dot) has none.
        size_t dot = prefix.size() < 2 ? std::string::npos : prefix.rfind('.', prefix.size() - 2);
        prefix.resize(dot == std::string::npos ? 0 : dot + 1);
        continue;
      }
      Skip();
      if (p_ >= n_ || t_[p_] != '=') return false;
      ++p_;
      Skip();
      if (p_ >= n_) return false;
      if (t_[p_] == '{') {
        ++p_;
        if (p_ >= n_) return false;
        size_t after = p_;
        Skip();
        if (t_[p_] != '[') {
          p_ = after;
          prefix += name;
          prefix += '.';
          continue;
        }
        std::string list = ReadListBlock();
        if (p_ >= n_) return false;
        values[prefix + name] = std::move(list);
        continue;
      }
      std::string value = ReadValue();
      if (p_ >= n_ && value.empty()) return false;
      values[prefix + name] = std::move(value);
    }
  }

 private:
  // White space and comments, never past the last character.
  void Skip() {
    while (p_ + 1 < n_) {
      if (IsSpace(t_[p_])) {
        ++p_;
      } else if (t_[p_] == '/' && t_[p_ + 1] == '/') {
        SkipComment();
      } else {
        break;
      }
    }
  }

  void SkipComment() {
    size_t lf = t_.find('\n', p_ + 2);
    p_ = lf == std::string_view::npos ? n_ : lf;
  }

  std::string ReadName() {
    Skip();
    std::string name;
    while (p_ < n_ && !IsSpace(t_[p_]) && t_[p_] != '=') {
      name += t_[p_++];
      if (name == "}") break;
    }
    return name;
  }

  // Up to and including the first closing character, or to the end of the text.
  std::string CollectThrough(char close) {
    size_t end = t_.find(close, p_ + 1);
    end = end == std::string_view::npos ? n_ : end + 1;
    std::string out(t_.substr(p_, end - p_));
    p_ = end;
    return out;
  }

  std::string ReadValue() {
    Skip();
    if (p_ >= n_) return {};
    if (t_[p_] == '[') return CollectThrough(']');
    size_t start = p_;
    if (t_[p_] == '"') {
      ++p_;
      while (p_ < n_) {
        char c = t_[p_++];
        if (c == '\\') {
          if (p_ < n_) ++p_;
        } else if (c == '"') {
          break;
        }
      }
    } else {
      while (p_ < n_ && !IsSpace(t_[p_]) && t_[p_] != '}') ++p_;
    }
    return std::string(t_.substr(start, p_ - start));
  }

  // From a "[" to the "}" that closes the block: the bracketed parts joined, in braces.
  std::string ReadListBlock() {
    std::string value = "{";
    while (p_ < n_) {
      char c = t_[p_];
      if (c == '}') {
        ++p_;
        break;
      }
      if (c == '[') {
        value += CollectThrough(']');
      } else if (c == '/' && p_ + 1 < n_ && t_[p_ + 1] == '/') {
        SkipComment();
      } else {
        ++p_;
      }
    }
    return value + "}";
  }

  std::string_view t_;
  size_t n_;
  size_t p_ = 0;
};

}  // namespace

int32_t OConfig::GetInt(const std::string& key, int32_t def) const {
  error = 0;
  auto it = values_.find(key);
  if (it == values_.end()) {
    error = 1;
    return def;
  }
  const std::string& v = it->second;
  if (v.size() >= 2 && v[0] == '0' && v[1] == 'x') {
    int32_t result = def;
    return HexToInt(std::string_view(v).substr(2), result) ? result : def;
  }
  return TextToInt(v);
}

std::vector<int32_t> OConfig::GetIntArray(const std::string& key, char separator) const {
  error = 0;
  std::vector<int32_t> numbers;
  auto it = values_.find(key);
  if (it == values_.end()) {
    error = 1;
    return numbers;
  }
  std::string text(Inner(it->second));
  text += separator;
  size_t i = 0;
  while (i < text.size() && text[i] == separator) ++i;
  std::string token;
  for (; i < text.size(); ++i) {
    if (text[i] != separator) {
      token += text[i];
      continue;
    }
    numbers.push_back(TextToInt(token));
    token.clear();
    while (i + 1 < text.size() && text[i + 1] == separator) ++i;
  }
  return numbers;
}

std::string OConfig::GetString(const std::string& key, const char* def) const {
  error = 0;
  auto it = values_.find(key);
  if (it == values_.end()) {
    error = 1;
    return def != nullptr ? std::string(def) : std::string();
  }
  std::string_view in = Inner(it->second);
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\\' && i + 1 < in.size()) {
      const char next = in[i + 1];
      const char* from = "\"tn0\\";
      const char* to = "\"\t\n\0\\";
      const char* hit = std::strchr(from, next);
      if (next != '\0' && hit != nullptr) {
        out += to[hit - from];
        ++i;
        continue;
      }
    }
    out += in[i];
  }
  // The text ends at an escaped NUL, as it always has for the game's readers.
  out.resize(std::strlen(out.c_str()));
  return out;
}

void OConfig::SetInt(const std::string& key, int32_t value) { values_[key] = std::to_string(value); }

void OConfig::SetIntArray(const std::string& key, const int32_t* values, int32_t count, char separator) {
  std::string text = "[";
  for (int32_t i = 0; i < count; ++i) {
    text += std::to_string(values[i]);
    text += separator;
  }
  if (count > 0) text.pop_back();
  values_[key] = text + "]";
}

void OConfig::SetString(const std::string& key, std::string_view value) {
  std::string text = "\"";
  for (char c : value) {
    switch (c) {
      case '"': text += "\\\""; break;
      case '\t': text += "\\t"; break;
      case '\n': text += "\\n"; break;
      case '\0': text += "\\0"; break;
      case '\\': text += "\\\\"; break;
      default: text += c;
    }
  }
  values_[key] = text + "\"";
}

int OConfig::Parse(std::string_view text) {
  values_.clear();
  // No text the game writes holds a NUL (values escape it): one is damage, and what follows it would be lost.
  error = text.find('\0') == std::string_view::npos && Reader(text).Run(values_) ? 0 : 1;
  return error;
}

std::string OConfig::ToText() {
  error = 0;
  std::string out;
  std::vector<std::string_view> open;
  auto close = [&](size_t keep) {
    for (size_t k = open.size(); k-- > keep;) out += std::string(k, '\t') + "}\n";
    open.resize(keep);
  };
  for (const auto& [key, value] : values_) {
    std::vector<std::string_view> parts = SplitText(key, '.');
    // A part that would not read back as a block's name (none at all, or one read as a closing brace or a comment)
    // goes with the whole key outside every block, where the key reads back as it was.
    if (std::any_of(parts.begin(), parts.end(),
                    [](std::string_view p) { return p.empty() || p.starts_with('}') || p.starts_with("//"); })) {
      close(0);
      out += key + "=" + value + "\n";
      continue;
    }
    const std::string_view name = parts.back();
    parts.pop_back();
    size_t common = 0;
    while (common < open.size() && common < parts.size() && open[common] == parts[common]) ++common;
    close(common);
    for (size_t j = common; j < parts.size(); ++j) {
      out += std::string(j, '\t');
      out += parts[j];
      out += " = {\n";
      open.push_back(parts[j]);
    }
    out += std::string(parts.size(), '\t');
    out += name;
    out += "=" + value + "\n";
  }
  close(0);
  return out;
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    pieces.push_back(text.substr(start, at - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}
