// The help screen: the rules laid out in pages, the page buttons, keys and wheel, the page number, the OK button.
#include "screens/help_wnd.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "lang/tr.h"
#include "platform/platform.h"
#include "screens/layout.h"
#include "screens/shared_resources.h"
#include "screens/words.h"
#include "text/text_fit.h"

namespace {

// Builds the rules text and shows it one page at a time. The text is translated and split into
// pages once, in Init; after that only currentPage changes. Wheel, keys and arrow buttons all end
// in GoToPage, which clamps the page, sets the arrows' visibility, lays the page out and redraws.
// LayOut reads currentPage and pages, so both must be set before it can show anything. Init has to
// run before the other handlers, as they use the clips and buttons it creates.
constexpr const char* kParagraphs[] = {
    // TRANSLATORS: the rules, one paragraph each. Sentences are two spaces apart: the help's pages break there.
    N_("The shooters are the spheres in the middle of the board's six sides.  Click a shooter to make it "
       "active, then click anywhere on the board to fire it in that direction: the sphere flies straight, "
       "bounces off the walls and stops at the first sphere it touches.  The small spheres inside the "
       "hexagon in the centre show the colours the shooters will have at the next move.  The light blue "
       "hexagon to the right of the board shows how many unsuccessful attempts are left before the end of "
       "the game round."),
    N_("When the sphere you shot joins a group of two or more spheres of its colour, the whole group "
       "disappears and you score points.  Every sphere that is then no longer connected to the centre "
       "disappears too, and each of them is worth ten times as much.  A shot that removes nothing counts the "
       "round's attempts down; at zero, new lines of spheres come out of the centre and a new round begins, "
       "with a number of attempts that changes during the game.  How many lines come out depends on the "
       "number of colours left on the board and on the skill level.  A sphere that comes back to the side it "
       "was shot from disappears and brings new lines at once, without changing the attempts."),
    N_("Nine games are available.  Choose one with the Pick Game button: the first six are for one player, "
       "the last three for two."),
    N_("In the games for one player the goal is to clear the board.  Removing all the spheres of one colour "
       "doubles your score, but it also increases the number of lines added at the end of each round."),
    N_("In the games for two players the board is divided into two halves, one for each player.  The goal is "
       "to clear your own half and the spheres on the dividing line, or to make your opponent's half "
       "overflow.  The points for removed spheres go to the player on whose half they were removed.  "
       "Clearing your half doubles your score and ends the game.  The game also ends when spheres overflow "
       "the board: the player on whose half that happens loses all points and the game.  The players, human "
       "or computer, are chosen at the start of each game; two computer players play like the demo."),
    N_("Everything can be played with the keyboard or a game pad too.  Tab and Shift+Tab go round the "
       "shooters (1 to 6 pick one), the arrow keys turn the aim (with Shift in fine steps, Up and Down in "
       "large ones) and Space or Enter fires.  N starts a new game, D the demo, O opens the options, T the "
       "top ten, S your statistics, G the game picker and M the manual; F6 moves to the buttons on the right, where Tab and "
       "Enter work as in every screen.  On a pad the stick or the D-pad aims, the shoulder buttons choose "
       "the shooter, A fires, Start opens the options and Back this help.  The keys and buttons can be "
       "changed in the options."),
};
// The short pointer to the demo runs straight into the line after it.
constexpr const char* kDemo = N_("Watching the demo explains the rules better than words.");
constexpr const char* kTrying = N_("Trying all the games will keep you amused for a while.");
constexpr const char* kHaveFun = N_("Have fun !!!");

}  // namespace

// Paragraphs start with four spaces and end with " \n \n"; the last line is centred.
std::string AHelpWnd::Text() {
  // The strings are translated here, while the text is put together. Init keeps the resulting
  // pages, so a language chosen later does not reach a screen that is already set up.
  std::string text;
  for (const char* paragraph : kParagraphs) text += std::string("    ") + lang::Tr(paragraph) + " \n \n";
  text += std::string("    ") + lang::Tr(kDemo) + " \n";
  text += std::string("    ") + lang::Tr(kTrying) + " \n \n";
  return text + "~center " + lang::Tr(kHaveFun) + " ";
}

TextStyle AHelpWnd::TextAppearance() {
  TextStyle s;
  s.textColor = 0xFFFF00;
  s.backColor = 0x000100;
  s.styleFlags = 0;
  s.pointSize = 10;
  s.faceName = "Times New Roman";
  return s;
}

TextStyle AHelpWnd::PageNumberAppearance() {
  TextStyle s;
  s.textColor = 0x9DBCC8;
  // The same constant as the well's colour, so the edges of the digits blend into what lies under
  // them. Change the well and this text together.
  s.backColor = layout::kHelpPageNumberColor;
  s.styleFlags = TextStyle::kBold;
  s.pointSize = 9;
  s.faceName = "Arial";
  return s;
}

AHelpWnd::AHelpWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height)
    : AFramedWnd(window, x, y, width, height) {}

// Runs its body once; a repeated call would otherwise add a second set of buttons and text clips.
// The order matters: the help clip gets its size and style first, then the text is split to fit
// it, then the first page is laid out.
void AHelpWnd::Init() {
  if (initialised) return;
  initialised = true;
  InitPanel(PanelClip(kPanel), CopyOf<OClipButton>(ButtonClip(shared_button::kCloseHelp)));
  yesButton = okButton;
  // A first position only: Show places the button again, 30 pixels higher and at another depth.
  Place(yesButton, (width - yesButton->width) / 2, height - yesButton->height - kOkBottomMarginAtInit,
        kOkDepthAtInit);

  auto next = CopyOf<OClipButton>(ButtonClip(shared_button::kNextPage));
  // Placed from the right edge: on a screen 338 wide the button ends at x = 323, level with the
  // previous-page button.
  Place(next.get(), width - next->width - layout::kHelpNextButtonRightMargin, layout::kHelpPreviousButton.y,
        kPageButtonDepth);
  auto previous = CopyOf<OClipButton>(ButtonClip(shared_button::kPreviousPage));
  Place(previous.get(), layout::kHelpPreviousButton.x, layout::kHelpPreviousButton.y, kPageButtonDepth);
  previousPageButton = AdoptControl(std::move(previous));
  nextPageButton = AdoptControl(std::move(next));

  auto text = std::make_unique<AClipText>(0, 0, 0, 0);
  // The plain pointer stays in use after Adopt takes over the clip at the end of Init; until then
  // the local unique_ptr owns it.
  helpText = text.get();
  auto number = std::make_unique<AClipText>(PageNumberAppearance(), 0, 0, 0, 0);
  pageNumber = number.get();
  currentPage = 0;
  // Sizes and styles the text's clip for the split. The text and the clip's size never change, so neither do the
  // pages.
  LayOut();
  pages = SplitIntoPages(*helpText, Text(), AClipText::kJustify);
  // An index, not a count: four pages give 3.
  lastPage = static_cast<int32_t>(pages.size()) - 1;
  // The second pass finds the pages filled in and puts the first one into the clips.
  LayOut();
  Adopt(std::move(text));
  Adopt(std::move(number));
}

// Sets every property of the clips again, so the result does not depend on the page shown before.
// It does not repaint the screen; GoToPage calls RedrawAll for that.
void AHelpWnd::LayOut() {
  helpText->ClearText();
  helpText->x = layout::kHelpTextOrigin.x;
  helpText->y = layout::kHelpTextOrigin.y;
  helpText->depth = kTextDepth;
  helpText->width = width - layout::kHelpTextRightMargin;
  helpText->height = layout::kHelpTextHeight;
  helpText->style = TextAppearance();
  helpText->shadow = true;
  helpText->penX = 0;
  helpText->stopped = true;
  // On Init's first pass pages is still empty (0 >= 0), so the work stops here with the help clip
  // sized and styled but without text.
  if (currentPage >= static_cast<int32_t>(pages.size())) return;
  helpText->SetText(pages[static_cast<size_t>(currentPage)], AClipText::kJustify, 0);

  // The number in the middle of its well.
  const layout::Frame well = layout::kHelpPageNumber;
  const std::string number = words::PageNumber(currentPage + 1, lastPage + 1);
  pageNumber->ClearText();
  pageNumber->style = PageNumberAppearance();
  // This one-pixel bitmap serves only to measure the number; nothing is drawn on it.
  OBitmap measure(1, 1);
  int32_t numberWidth = 0, numberHeight = 0;
  measure.MeasureText(number, pageNumber->style, &numberWidth, &numberHeight);
  pageNumber->width = well.width;
  pageNumber->height = well.height;
  // Half the spare width goes on the left: a number 24 wide in the well at 137, 64 wide, starts at
  // 137 + 20 = 157. The text is set left-aligned, so the clip itself is moved.
  pageNumber->x = well.x + (well.width - numberWidth) / 2;
  pageNumber->y = well.y + (well.height - numberHeight) / 2;
  pageNumber->depth = kTextDepth;
  pageNumber->SetText(number, AClipText::kPlainLeft, 0);
  pageNumber->stopped = true;
}

// With a single page both conditions fail and neither arrow shows.
void AHelpWnd::UpdatePageButtons() {
  currentPage = std::clamp(currentPage, 0, lastPage);
  SetClipVisible(previousPageButton, currentPage != 0);
  SetClipVisible(nextPageButton, currentPage != lastPage);
}

// The page, its layout and the arrows are reset before the base class shows the screen, so a page
// left open last time does not appear again.
void AHelpWnd::Show(OEngine** slot) {
  currentPage = 0;
  LayOut();
  Place(yesButton, (width - yesButton->width) / 2, height - yesButton->height - kOkBottomMargin, kOkDepth);
  helpText->SetFrame(0);
  UpdatePageButtons();
  AFramedWnd::Show(slot);
}

void AHelpWnd::TurnPage(int32_t step) {
  GoToPage(currentPage + step);
}

// Clamping comes before the comparison, so a step past either end becomes the current page and
// returns without a redraw.
void AHelpWnd::GoToPage(int32_t page) {
  page = std::clamp(page, 0, lastPage);
  if (page == currentPage) return;
  currentPage = page;
  UpdatePageButtons();
  LayOut();
  RedrawAll();
}

int32_t AHelpWnd::OnMouseWheel(int32_t, int32_t, int32_t notches) {
  // Several notches at once turn several pages: two notches away from the player on index 3 lead
  // to index 1.
  GoToPage(currentPage - notches);
  return 1;
}

int32_t AHelpWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  // Up and Down turn the pages (a pad's D-pad too), Home and End go to the first and the last; Left, Right and
  // Tab walk the buttons.
  if (key == vk::Up || key == vk::PageUp || key == vk::Down || key == vk::PageDown) {
    const bool back = key == vk::Up || key == vk::PageUp;
    // The arrow's visibility doubles as the test for a page in that direction. The key counts as
    // handled even at the ends, so it does not go on to the base class.
    if ((back ? previousPageButton : nextPageButton)->visible) TurnPage(back ? -1 : 1);
    return 1;
  }
  if (key == vk::Home || key == vk::End) {
    GoToPage(key == vk::Home ? 0 : lastPage);
    return 1;
  }
  // Brings the arrows in line with the current page before the base class handles the key, since
  // its walk goes over the buttons.
  UpdatePageButtons();
  return AFramedWnd::OnKeyDown(key, modifiers);
}

void AHelpWnd::OnButtonClick(OClipControl* button) {
  // The base class sees every click first, a null button included; only the two arrows are handled
  // below.
  AFramedWnd::OnButtonClick(button);
  if (!button) return;
  if (button == previousPageButton) {
    TurnPage(-1);
  } else if (button == nextPageButton) {
    TurnPage(1);
  }
}
