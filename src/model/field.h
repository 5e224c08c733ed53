// The logical board of one game: the spheres in their cells, colours in play, scores, turns and the six shooters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "model/definitions.h"
#include "model/geometry.h"
#include "model/random.h"
#include "model/shooter.h"

class OConfig;

inline constexpr int32_t kColorCount = 6;
// Scores stop here instead of overflowing: nine digits, as the score counters show them.
inline constexpr int32_t kMaxScore = 999'999'999;

class RField {
 public:
  // Makes one shooter for a new field; a drawn board passes its own kind.
  using ShooterFactory = std::unique_ptr<RShooter> (*)();

  // An empty board playing by the given rule values, its shooters placed by them: nothing is dealt, so a board
  // made only to be loaded into or copied onto draws nothing from any generator.
  explicit RField(const GameDefinition& rules, ShooterFactory makeShooter = nullptr);
  RField(const RField&) = delete;
  RField& operator=(const RField&) = delete;
  virtual ~RField();

  // Deals a new board from its number: the same number gives the same board, and the same shots then the same
  // game, on every machine.
  void deal(uint32_t boardNumber);

  // The field's part of a saved game ("field." keys). load takes the saved position only when every value in
  // the store is one a game can reach (the store is outside input); otherwise it changes nothing and is false.
  virtual void save(OConfig& store);
  virtual bool load(OConfig& store);

  // Redraws the next-colour spheres (all of them, or those flagged in next_color_changed). Nothing is drawn
  // on a board without pictures.
  virtual void refreshNextSpheres(bool all);

  // Makes this field play on from the same position as other, generator and rule values included (the computer
  // player tries shots on such a copy).
  void copyFrom(const RField& other);

  void recount();
  int32_t randomPresentColor();
  // Deals the next colour of every shooter afresh; takeNextColor hands one shooter its next colour and deals
  // the next one for it (and for its group when the group shares a colour).
  void dealNextColors();
  int32_t takeNextColor(int32_t shooter);

  // Marking passes: marked cells hold the negated value until unmarkAll or clearMarked.
  void markGroup();
  void unmarkAll();
  void clearMarked();
  void markLoose();

  bool sectorEmpty(int32_t s) const;
  bool sectorNearEdge(int32_t s) const;
  bool playerCleared(int32_t p) const;
  bool playerNearEdge(int32_t p);
  bool overflowed();

  void insertLine(int32_t s);
  int32_t landingOwner(int32_t shooter, bool& shared) const;

  // The scoring side of a move.
  void awardPoints(int32_t player);
  void checkGameEnd();
  void onColorCleared();

  // Turns and the shooters' attempts.
  bool countMissForGroup(int32_t i);
  void markGroupForLines(int32_t i);
  // The shooter a press at (x, y) picks: one that holds a sphere, within its sphere's reach; -1 for none, and
  // always -1 in variants whose shooters take turns by themselves.
  int32_t shooterAt(int32_t x, int32_t y) const;
  void recolorAll();
  void nextTurn(bool advance);

  // The rule values this game plays by: its variant's at its level, fixed when the board is made.
  const GameDefinition& rules() const { return rules_; }

  RShooter* currentShooter() const { return shooters[current_shooter].get(); }
  // Whether shooter i keeps the sphere it holds until it fires it, when shooter `current` is to move: shooters
  // picked with the mouse all do; otherwise a shooter is handed a new sphere when its turn comes. A kept sphere
  // is always of a colour on the board, since clearing a colour deals the kept spheres afresh.
  bool keepsItsSphere(int32_t i, int32_t current) const;

  bool game_over = false;
  bool board_cleared = false;
  int32_t move_player = 0;
  int32_t player_scores[6]{};
  int32_t current_player = 0;
  bool color_present[kColorCount + 1]{};
  int32_t color_count[kColorCount + 1]{};
  int32_t sphere_count = 0;
  int32_t group_size = 0;
  int32_t fallen_count = 0;
  int32_t lines_left = 0;
  int32_t color_kinds = 0;
  int32_t current_shooter = 0;
  CellGrid sphere_colors{};
  std::unique_ptr<RShooter> shooters[kSectorCount];
  bool color_cleared = false;
  int32_t next_colors[kSectorCount]{};
  bool next_color_changed[kSectorCount]{};
  // Every colour the rules deal comes from here: new spheres, next colours, new lines.
  RRandom random;
  // The number the board was dealt from; none for a game restored from a file that did not keep it.
  std::optional<uint32_t> board_number;

 private:
  GameDefinition rules_;
};
