// Points rising from where a move won them: "+30" over a group that went, "+200" over spheres that fell, "×2"
// when a colour is cleared. Drawn for show only: nothing here reads or moves the rules or their generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OClip;
class OEngine;

class RRisingPoints {
 public:
  // figures: "clp/g7.clp" (frames 0..9 the digits, 10 a plus, 11 a times sign); none (tools, tests without the
  // pictures) draws nothing.
  RRisingPoints(OEngine* screen, const OClip* figures);
  ~RRisingPoints();
  RRisingPoints(const RRisingPoints&) = delete;
  RRisingPoints& operator=(const RRisingPoints&) = delete;

  // A label of figures ('0'..'9', '+', 'x' for times) centred on (x, y), rising from there.
  void rise(const std::string& label, double x, double y);
  void tick(int32_t ms);
  // Every label gone at once (a new board, calm effects switched on).
  void clear();
  bool idle() const { return labels_.empty(); }
  // The labels on the screen and where they stand now, read by tests.
  int32_t count() const { return static_cast<int32_t>(labels_.size()); }
  double topOf(int32_t i) const;
  const std::string& textOf(int32_t i) const { return labels_[static_cast<size_t>(i)].text; }

  // How long a label shows, how far it rises meanwhile, and when it starts to fade out.
  static constexpr int32_t kLifeMs = 900;
  static constexpr int32_t kRise = 34;
  static constexpr int32_t kFadeFromMs = 500;

 private:
  struct Label {
    std::string text;
    std::vector<OClip*> figures;
    double left = 0, top = 0;
    int32_t age = 0;
  };
  void place(Label& label);
  void remove(Label& label);

  OEngine* screen_;
  const OClip* pictures_;
  std::vector<Label> labels_;
};
