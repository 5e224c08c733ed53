// The ten best results of the variant and level being played, and the question that clears them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screens/dialog_opener.h"
#include "screens/framed_wnd.h"
#include "screens/game_results.h"
#include "screens/game_values.h"
#include "text/clip_text.h"

// Ten rows of a name and a score over the panel's stripes; OK (Enter) closes with 0, Escape with 1. The Clear
// button shows only while the list holds a positive score, and clears the list once the question is confirmed.
// A record played with the aim guide shows the guide's mark beside its row, and the key to the mark is shown
// under a list that holds one. Under the heading the screen says which variant and level the list belongs to; a
// name runs up to its score and, where it is longer, ends in an ellipsis. The Statistics button beside the heading
// opens the player's statistics of the list's variant and level. A record whose replay is kept has a play button
// before its row: a click, or Enter once the keys have walked onto it, closes the list and plays the replay on the
// game screen.
class ATop10Wnd : public AFramedWnd {
 public:
  static constexpr int32_t kRows = 10;
  static constexpr double kButtonDepth = -4;
  static constexpr double kRowDepth = -3;
  // The panel clip's frames of the mark and its key.
  static constexpr int32_t kMarkFrame = 1;
  static constexpr int32_t kMarkKeyFrame = 2;

  // Names and scores: yellow italic Times over near-black, which is left out when drawn.
  static TextStyle RowStyle();
  // The variant and level over the flat colour of their well, which is left out.
  static TextStyle HeadlineStyle();

  ATop10Wnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
            GameResults& results, DialogOpener& dialogs);
  void Init() override;
  void OnButtonClick(OClipControl* button) override;
  // The statistics' key of the game screen opens them here too.
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  void OnChildClosed(OEngine* screen, int32_t result) override;
  // Adds the list's fillers, fills the rows, opens, and lets the next game start once it closes.
  void Show(OEngine** slot) override;
  void OnOk() override { Close(0); }
  void OnCancel() override { Close(1); }
  // OK, though the Statistics button and the rows' play buttons come first in reading order.
  OClipControl* InitialFocus() override { return yesButton; }

  OClipButton* yesButton = nullptr;
  OClipButton* clearButton = nullptr;
  OClipButton* statsButton = nullptr;
  std::array<AClipText*, 2 * kRows> rows{};  // names of rows 1..10, then their scores
  std::array<OClip*, kRows> marks{};
  OClip* markKey = nullptr;
  AClipText* headline = nullptr;
  // The play button of each row, shown where the row's record has a replay; none when the picture is missing.
  std::array<OClipButton*, kRows> watchButtons{};

 private:
  std::string ListKey() const;
  // Eleven "NOBODY" results of score 0 (under the date given, as far as the list lacks them), so that every row
  // is filled.
  void AddFillers(const char* date);
  void Refresh();

  // The records the rows show, for their play buttons.
  std::array<TScoresTableRec, kRows> shownRecords;

  GameScreenValues& game;
  GameResults& results;
  DialogOpener& dialogs;
};
