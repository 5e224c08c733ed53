// A player still learning the game, for the simulator and the tests: it picks a target as a newcomer does and
// aims at it by hand, with a person's spread.
#pragma once

#include <cstdint>

#include "model/random.h"
#include "model/shot.h"

class RField;

// How a newcomer plays. The defaults are the player the variants are tuned for; the reasons for each value:
// - The press: the player presses on the sphere it wants to hit, and a press aimed at a sphere 30 pixels wide
//   lands with a spread of about 5 pixels (one standard deviation; pointing studies take a target's effective
//   width as about four such deviations, so this is a press that hardly ever leaves the sphere: a player who
//   takes a moment to aim, not one who hurries).
// - The line: the aim guide is off in a new game, so the player judges by eye where the line from the shooter
//   through the press goes and which spheres the flying one will brush; such a judgement strays by about 1.5
//   degrees. Together the two give 2 degrees (7.5 pixels across the line) at the innermost ring, 216 pixels
//   away, and 3.2 degrees (5.6 pixels) at a sphere 100 pixels away: the miss across the line grows with the
//   range, while in angle close shots stray more than far ones.
// - A bounce: the player has to picture the reflection, and each wall adds 4 degrees (about 45 pixels after the
//   600 pixels of a typical bounced shot): a newcomer's bank shot hits what it aims at now and then, not often.
// - Poor targets: one turn in five the player fires at the first thing of its colour that catches the eye, not
//   what a second look would choose.
// - When no straight shot makes a group vanish, one turn in two the player looks for a bounce off one wall that
//   would. Otherwise it makes a pair, or puts the sphere as near the middle of the board as a straight shot can,
//   whichever looks better: a pair far out looks worse, as the edge comes nearer.
struct LearnerHabits {
  double press_spread_px = 5.0;
  double line_spread_deg = 1.5;
  double bounce_spread_deg = 4.0;
  double poor_target_share = 0.2;
  double bank_share = 0.5;
};

// The seed of the learner that plays the board of this number in the simulator and the tests: a generator of
// its own, apart from the board's.
inline uint32_t learnerSeedFor(uint32_t boardNumber) { return boardNumber ^ 0x9e3779b9u; }

// One newcomer. Its choices come from a generator of its own, so the same seed and the same board give the same
// game and the rules' own generator (which deals the colours) draws exactly what it would with any other player.
class RLearner {
 public:
  explicit RLearner(uint32_t seed, LearnerHabits habits = {});

  // The shot the player takes now, from the shooters the rules let it fire (the armed one, or any of the group
  // to pick from); always one RMoveRules::fire takes while the rules wait for input. The field is left as it is.
  Shot chooseShot(const RField& field);

  const LearnerHabits& habits() const { return habits_; }

  // One shot the player sees: which shooter, the angle that would take it there exactly, how far the sphere
  // travels, off how many walls, the size of the group it would rest in and how far from the middle it would rest.
  struct Option {
    int32_t shooter;
    double angle;
    double distance;
    int32_t bounces;
    int32_t joined;
    double from_middle;
  };

 private:
  // The shot at an option as the player's hand fires it.
  Shot aimed(const RField& field, const Option& o);

  // Uniform in (0, 1) and standard normal.
  double uniform();
  double normal();

  LearnerHabits habits_;
  RRandom random_;
};
