// Aiming before a shot: the angle each shooter aims at while the player turns it with keys, pad or pointer, the
// steps and speeds it turns by, and what shows it on the board: the mark on the shooter and the aim guide.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/clip.h"
#include "model/geometry.h"

class OEngine;
class RField;
class RShooter;

// The steps of the aim keys, in degrees, chosen from the board's geometry: spheres lie 30 pixels apart; a shooter
// stands 216 pixels from the innermost ring of cells, 554 from the far wall, and turns through 157 degrees.
// - Normal, 2: moves the shot 7.5 pixels (a quarter of a sphere) at the innermost ring, where a shot travels
//   furthest before it meets the spheres round the centre; four presses go from one cell to the next, and a
//   held key (25 repeats a second, the desktop's usual rate) sweeps the whole range in about three seconds.
// - Fine, 0.25: a sphere gets between two others one empty cell apart through a window only 15 pixels wide
//   (it touches whatever passes within 22.5 pixels of its centre). Straight across the board that window is
//   1.5 degrees wide, after a bounce (about 800 pixels of flight) 1: the fine step still finds it in four.
// - Coarse, 10: 38 pixels at the innermost ring, a new cell with every press; 16 presses cross the range.
inline constexpr double kAimFineDegrees = 0.25;
inline constexpr double kAimNormalDegrees = 2.0;
inline constexpr double kAimCoarseDegrees = 10.0;

// The pad's stick turns the aim at a speed that grows with the square of its push past a dead zone, up to a top
// speed, so a light push can stop on a fine step and a full one sweeps the range in 1.3 seconds:
// - dead zone 8000 of 32767, about a quarter, the usual one for a left stick: a stick that does not quite come
//   back to the middle turns nothing;
// - top speed 120 degrees per second; half-way past the dead zone gives 30, a tenth of the way 1.2.
inline constexpr int32_t kStickDeadZone = 8000;
inline constexpr double kStickTopDegreesPerSecond = 120.0;
// Degrees per second to the screen's left for a stick position (-32768 left .. 32767 right): positive for a
// push to the left, 0 inside the dead zone.
double stickDegreesLeftPerSecond(int32_t value);

// The pictures of aiming: "clp/g4.clp" the mark, frame k pointing k * 360 / layout::kAimMarkFrames degrees
// clockwise from straight up; "clp/g5.clp" a dot of the guide; "clp/g6.clp" the ring round the cell where the
// sphere would rest.
struct AimPictures {
  OClip mark;
  OClip dot;
  OClip ring;
};

// Which way "left" turns a shooter. Left and Right move the aim towards the screen's left and right as the player
// sees it, whichever side the shooter is on: anticlockwise for the three shooters below the centre, which aim
// upwards, clockwise for the three above it, which aim downwards. Turning by the shooter's own left instead would
// swing the top shooter's aim to the screen's right on Left.
double clockwiseOfLeft(const RShooter& shooter, double degreesLeft);

// The aim of every shooter, which belongs to the screen until it is fired as a Shot, and the pictures that show the
// aim of the shooter to move. The screen must outlive it.
class RAim {
 public:
  // Pictures that cannot be shown (none loaded) leave the aim without pictures: it aims all the same.
  RAim(OEngine* screen, const AimPictures* pictures);
  ~RAim();
  RAim(const RAim&) = delete;
  RAim& operator=(const RAim&) = delete;

  // A new board: every shooter aims at the board's centre, straight along the middle of its range. Each keeps its
  // aim afterwards, turn after turn, until the next board: a player who looks at another shooter and comes back
  // finds the aim as it was left.
  void reset(const RField& field);
  // Radians clockwise from straight up, as a Shot takes them.
  double angle(int32_t shooter) const;
  // Sets the shooter's aim, kept within its range; true when the aim changed.
  bool aimAt(const RShooter& shooter, double angle);
  // Turns towards the screen's left (or right, for a negative angle); see clockwiseOfLeft.
  bool turn(const RShooter& shooter, double degreesLeft);

  void setGuide(bool on) { guide_ = on; }
  bool guide() const { return guide_; }

  // Shows the mark on `shooter` of the field (none for -1), and the guide when it is on. Nothing is traced or moved
  // when nothing it depends on (the shooter, its aim, the guide option, the cells) has changed since the last time.
  void show(const RField& field, int32_t shooter);
  // Whether show would change nothing.
  bool showing(const RField& field, int32_t shooter) const;

  // What is shown, read by tests: the mark, the dots of the guide in order from the shooter, and the ring round
  // the cell where the sphere would rest (none for a sphere that would be lost).
  const OClip* mark() const { return mark_; }
  std::vector<const OClip*> shownDots() const;
  const OClip* ring() const { return ring_ != nullptr && ring_->visible ? ring_ : nullptr; }
  // The guide's line from the shooter: the shot's path and, for a sphere that would rest, the cell's centre.
  const std::vector<PointD>& guideLine() const { return line_; }
  std::optional<CellPos> restingCell() const { return resting_; }

 private:
  void showMark(const RShooter& shooter, double angle);
  void traceGuide(const RField& field, int32_t shooter);
  void placeDots();
  void hideGuide();
  OClip* addClip(const OClip& pictures, double depth);

  OEngine* screen_;
  const AimPictures* pictures_;
  double angles_[kSectorCount]{};
  bool guide_ = false;

  OClip* mark_ = nullptr;
  OClip* ring_ = nullptr;
  std::vector<OClip*> dots_;
  // The board the guide traces its shots on, a copy of the one played.
  std::unique_ptr<RField> scratch_;

  // What the pictures show now.
  int32_t shown_shooter_ = -1;
  double shown_angle_ = 0;
  bool shown_guide_ = false;
  CellGrid shown_cells_{};
  std::vector<PointD> line_;
  std::optional<CellPos> resting_;
};
