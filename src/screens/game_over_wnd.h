// The screens that end a game: its score (with a name entry when it earns a place in the top ten), or both
// players' scores and kinds after a two-player game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/clip_edit.h"
#include "screens/dialog_opener.h"
#include "screens/framed_wnd.h"
#include "screens/game_results.h"
#include "screens/game_values.h"
#include "text/clip_num.h"

class AClipText;

// What both game-over screens share: the single OK button, eight-digit scores in a frame between two
// ornaments. OK (Enter) leads to the next game once the screen is gone; Escape starts it at once.
class AGameOverBase : public AFramedWnd {
 public:
  static constexpr int32_t kScoreDigits = 8;
  static constexpr double kOkDepth = -10;
  static constexpr double kOrnamentDepth = -5;

  AGameOverBase(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
                GameResults& results, std::string digitFile);

  OClipButton* yesButton = nullptr;

  // False once a score could not be shown for want of its digit pictures (the player has been told).
  bool Loaded() const { return digitsLoaded; }

 protected:
  // The OK button, the panel and the framed screen's own set-up.
  void InitFrame();
  int32_t CentredX(const OClip* clip) const { return (width - clip->width) / 2; }
  // The ornaments beside a frame (or the name entry), `inset` pixels over its edges.
  void PlaceOrnaments(OClip* left, OClip* right, const OClip* frame, int32_t inset) const;
  // A new clip copied from a shared background picture.
  static std::unique_ptr<OClip> Background(int32_t index);
  // Eight digits inside the score frame, `spacing` pixels apart; they take themselves off the screen when deleted.
  std::unique_ptr<AClipNum> MakeDigits(const OClip* frame, int32_t value, int32_t spacing, double depth);
  void PlaceClip(OClip* clip, double clipX, double clipY, double clipDepth) const;
  // OK without a record: closes, and the next game starts on the game screen's next tick.
  void GoOnToNextGame();
  // Escape: closes and deals the next game at once.
  void StartNextGameNow();
  // "Board N" under the scores, so the game just ended can be dealt again; nothing for an unnumbered game.
  void ShowBoardNumber();

  GameScreenValues& game;
  GameResults& results;
  std::string digitFile;
  AClipText* boardLabel = nullptr;

 private:
  bool digitsLoaded = true;
};

class AGameOverWnd : public AGameOverBase {
 public:
  static constexpr int32_t kNameLength = kPlayerNameLength;

  AGameOverWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
               GameResults& results, DialogOpener& dialogs, std::string digitFile = "clp/num1.clp");
  void Init() override;
  // Saves, plays the ending's sound and lays out the score, with the name entry when the score qualifies.
  void Show(OEngine** slot) override;
  // The name entry when there is one.
  OClipControl* InitialFocus() override;
  // With a name entry: the result goes into its list and the settings file, then the top ten opens.
  void OnOk() override;
  // Stores nothing and starts the next game at once.
  void OnCancel() override;

  // The name as it may be stored: printable characters only, at most kNameLength of them, AnonymousName() when
  // nothing is left.
  static std::string StorableName(const std::string& typed);
  // "Anonymous" in the player's language, as a name is kept: in the game's 8-bit set.
  static std::string AnonymousName();

  OClip* heading = nullptr;
  OClip* scoreFrame = nullptr;
  std::unique_ptr<AClipNum> scoreDigits;
  OClip* frameLeftOrnament = nullptr;
  OClip* nameLeftOrnament = nullptr;
  OClip* frameRightOrnament = nullptr;
  OClip* nameRightOrnament = nullptr;
  OClipEdit* nameEdit = nullptr;
  OClip* nameLabel = nullptr;

 private:
  void RemoveNameEntry();
  void AddNameEntry();

  DialogOpener& dialogs;
};

class AGameOverTwoPlayersWnd : public AGameOverBase {
 public:
  AGameOverTwoPlayersWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         GameScreenValues& game, GameResults& results, std::string digitFile = "clp/num1.clp");
  void Init() override;
  // Both scores and, for each player, the human or the computer picture.
  void Show(OEngine** slot) override;
  void OnOk() override;
  void OnCancel() override;

  OClip* player1Frame = nullptr;
  OClip* player2Frame = nullptr;
  std::unique_ptr<AClipNum> player1Digits;
  std::unique_ptr<AClipNum> player2Digits;
  OClip* player1Kind = nullptr;
  OClip* player2Kind = nullptr;
  // Who won and why, over the players ("clp/over2.clp"); none when its pictures cannot be read.
  OClip* winnerLine = nullptr;
  OClip* reasonLine = nullptr;
  // The frames of the outcome's pictures: the winner's headline, and the reason under it.
  static int32_t HeadlineFrame(const GameResults::TwoPlayerEnd& end);
  static int32_t ReasonFrame(const GameResults::TwoPlayerEnd& end);
};
