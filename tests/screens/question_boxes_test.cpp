// Question boxes: where their buttons go, what a new game's answer sets, and the two-player box's choices.
#include <gtest/gtest.h>

#include <string>

#include "screens_fixture.h"

namespace screens_test {
namespace {

using layout::Frame;

// Every expected place is worked out from the box's own size and the button's own size, so Init
// has to run before the buttons are read. The two width checks come first because the right-edge
// sum would also hold for a button of no width.
TEST_F(ScreensTest, QuestionButtonsSitAtTheirPlaces) {
  const Frame small = layout::kExitFrame, tall = layout::kRestart2Frame;
  AExitWnd exitBox(&window, small.x, small.y, small.width, small.height);
  AClearTop10Wnd clearBox(&window, small.x, small.y, small.width, small.height);
  ARestartWnd restart(&window, small.x, small.y, small.width, small.height, game);
  ARestartTwoPlayersWnd restart2(&window, tall.x, tall.y, tall.width, tall.height, game);
  struct Case {
    AQuestionWnd* box;
    int32_t noRightMargin, bottomMargin, redrawMode;
  } cases[] = {
      {&exitBox, 50, 20, OEngine::kRedrawChanged},
      {&clearBox, 48, 20, OEngine::kRedrawChanged},
      {&restart, 50, 20, OEngine::kRedrawChanged},
      {&restart2, 55, 40, OEngine::kRedrawAll},
  };
  for (const Case& c : cases) {
    c.box->Init();
    const OClipButton& yes = *c.box->yesButton;
    const OClipButton& no = *c.box->noButton;
    ASSERT_GT(yes.width, 0);
    ASSERT_GT(no.width, 0);
    EXPECT_EQ(yes.x, 55);
    EXPECT_EQ(yes.y, c.box->height - yes.height - c.bottomMargin);
    EXPECT_EQ(no.x, c.box->width - no.width - c.noRightMargin);
    EXPECT_EQ(no.y, c.box->height - no.height - c.bottomMargin);
    EXPECT_EQ(yes.depth, -4);
    // Yes stands as the OK button and No as the cancel button, which is why the answers are 0 for
    // Yes and 1 for No.
    EXPECT_EQ(c.box->okButton, &yes);
    EXPECT_EQ(c.box->cancelButton, &no);
    EXPECT_EQ(c.box->redrawMode, c.redrawMode);
  }
}

TEST_F(ScreensTest, RestartAnswerReachesTheGameAfterTheScreenBelow) {
  const Frame f = layout::kRestartFrame;
  ARestartWnd restart(&window, f.x, f.y, f.width, f.height, game);
  restart.Init();
  Open(restart);
  Click(restart, *restart.yesButton);
  ASSERT_EQ(below.answers.size(), 1u);
  EXPECT_EQ(below.answers[0].result, 0);
  EXPECT_FALSE(below.answers[0].newGameNeeded);  // the request comes after the answer
  EXPECT_TRUE(game.newGame);

  // The same box is opened again with newGame still true from Yes, so the flag must be cleared by
  // the time No has answered.
  Open(restart);
  Click(restart, *restart.noButton);
  EXPECT_EQ(below.answers.back().result, 1);
  EXPECT_FALSE(game.newGame);
  EXPECT_EQ(Clicks(), 2);
}

// One box serves all the cases, so a choice left over from one case would show in the next unless
// each opening takes the players from the game afresh.
TEST_F(ScreensTest, TwoPlayerBoxKeepsOneKindPerPlayer) {
  const Frame f = layout::kRestart2Frame;
  ARestartTwoPlayersWnd box(&window, f.x, f.y, f.width, f.height, game);
  box.Init();
  OClipCheckBox* p1h = box.player1Human;
  OClipCheckBox* p1c = box.player1Computer;
  OClipCheckBox* p2h = box.player2Human;
  OClipCheckBox* p2c = box.player2Computer;
  EXPECT_EQ(p1h->x, 51);
  EXPECT_EQ(p1c->x, 177);
  EXPECT_EQ(p2h->y, 318);
  EXPECT_EQ(p1c->depth, -10);
  struct Case {
    const char* name;
    std::vector<OClipCheckBox*> clicks;
    bool computer1, computer2;  // shown afterwards
  } cases[] = {
      {"as shown", {}, false, true},
      {"player 1 computer twice", {p1c, p1c}, true, true},
      {"player 2 human, then human again", {p2h, p2h}, false, false},
      {"back and forth", {p1c, p1h, p2h, p2c, p1c}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.computer1 = false;
    game.computer2 = true;
    Open(box);
    // A click on a kind already chosen leaves it chosen instead of toggling it. In "back and
    // forth" player 1 goes computer, human, computer and player 2 human, computer, so both end as
    // computer.
    for (OClipCheckBox* b : c.clicks) Click(box, *b);
    EXPECT_EQ(p1c->checked, c.computer1);
    EXPECT_NE(p1h->checked, p1c->checked);
    EXPECT_EQ(p2c->checked, c.computer2);
    EXPECT_NE(p2h->checked, p2c->checked);
    // The picture follows the value: sub-clip 1 (or its pressed and hover forms 3 and 5) is checked.
    EXPECT_EQ(p1c->subClipIndex % 2, c.computer1 ? 1 : 0);
    // Cancelled: the game keeps its players, and the next Show presets them again.
    Key(vk::Escape);
    // In the second case the box showed a computer for player 1, yet the game still holds false:
    // clicks alone change only the box.
    EXPECT_FALSE(game.computer1);
    EXPECT_TRUE(game.computer2);
  }
  // The last cancel left the game at human against computer. Both players are now swapped, and
  // Enter must carry both values over to the game and ask for a new one.
  Open(box);
  EXPECT_TRUE(p2c->checked);
  Click(box, *p1c);
  Click(box, *p2h);
  Key(vk::Enter);
  EXPECT_TRUE(game.computer1);
  EXPECT_FALSE(game.computer2);
  EXPECT_TRUE(game.newGame);
  EXPECT_EQ(below.answers.back().result, 0);
}

}  // namespace
}  // namespace screens_test
