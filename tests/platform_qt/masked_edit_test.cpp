#include "platform/qt/masked_edit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/conversion.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

using testing::qt_app;

// Types the text the way a user does, key by key, from the start of the edit.
void type(masked_edit& e, const std::string& keys) {
  e.setFocus();
  e.setCursorPosition(0);
  for (char ch : keys) {
    const QString t(QChar::fromLatin1(ch));
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, t);
    QApplication::sendEvent(&e, &press);
  }
}

// The readers of the number edits: split at '-', trim, convert.
std::vector<int> read_numbers(const std::string& text) {
  std::vector<int> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = text.find('-', start);
    std::string piece = text.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    const auto b = piece.find_first_not_of(' ');
    const auto e = piece.find_last_not_of(' ');
    out.push_back(to_int(b == std::string::npos ? std::string() : piece.substr(b, e - b + 1)));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return out;
}

TEST(masked_edit, issue_mask_reads_blanks_when_empty_and_the_digits_when_typed) {
  qt_app();
  masked_edit e("!9999999;1;_");
  EXPECT_EQ(e.text_u8(), "       ");
  EXPECT_EQ(e.displayText().toStdString(), "_______");
  type(e, "2009001");
  EXPECT_EQ(e.text_u8(), "2009001");
  // A short issue keeps its blanks, so that the length check after trimming fails.
  masked_edit s("!9999999;1;_");
  type(s, "20091");
  EXPECT_EQ(s.text_u8(), "20091  ");
}

TEST(masked_edit, issue_mask_takes_digits_only) {
  qt_app();
  masked_edit e("!9999999;1;_");
  type(e, "20a9b001");
  EXPECT_EQ(e.text_u8(), "209001 ");
}

TEST(masked_edit, number_mask_keeps_literals_and_splits_into_numbers) {
  qt_app();
  masked_edit e("!99-99-99;1;_");
  EXPECT_EQ(e.text_u8(), "  -  -  ");
  EXPECT_EQ(e.displayText().toStdString(), "__-__-__");
  type(e, "030912");
  EXPECT_EQ(e.text_u8(), "03-09-12");
  EXPECT_EQ(read_numbers(e.text_u8()), (std::vector<int>{3, 9, 12}));
}

TEST(masked_edit, a_half_filled_field_reads_after_trimming_and_an_empty_one_fails_conversion) {
  qt_app();
  masked_edit e("!99-99-99;1;_");
  e.set_text_u8("3 -09-  ");
  EXPECT_EQ(e.text_u8(), "3 -09-  ");
  EXPECT_THROW(read_numbers(e.text_u8()), conversion_error);
  e.set_text_u8("3 -09-7 ");
  EXPECT_EQ(read_numbers(e.text_u8()), (std::vector<int>{3, 9, 7}));
}

TEST(masked_edit, text_set_in_code_is_laid_into_the_places) {
  qt_app();
  struct c {
    const char* mask;
    const char* set;
    const char* read;
  };
  for (const c& k : {c{"!99-99-99;1;_", "03-09-12", "03-09-12"}, c{"!999;1;_", "16", "16 "},
                     c{"!999;1;_", "1", "1  "}, c{"!9999999;1;_", "2009001", "2009001"},
                     c{"!99-99-99;1;_", "", "  -  -  "}, c{"!99;0;_", "7", "7 "},
                     c{"!99-99;0;_", "12-34", "1234"}}) {
    masked_edit e(k.mask);
    e.set_text_u8(k.set);
    EXPECT_EQ(e.text_u8(), k.read) << k.mask << " <- " << k.set;
  }
}

TEST(masked_edit, empty_mask_is_a_plain_edit) {
  qt_app();
  masked_edit e(";1;_");
  e.set_text_u8("any text");
  EXPECT_EQ(e.text_u8(), "any text");
  EXPECT_TRUE(masked_edit::qt_input_mask(";1;_").isEmpty());
}

TEST(masked_edit, mask_conversion) {
  EXPECT_EQ(masked_edit::qt_input_mask("!9999999;1;_").toStdString(), "0000000;_");
  EXPECT_EQ(masked_edit::qt_input_mask("!99-99-99;1;_").toStdString(), "00-00-00;_");
  // A required digit, an escaped mask character, a Qt special literal.
  EXPECT_EQ(masked_edit::qt_input_mask("00\\9.9;1;*").toStdString(), "99\\9.0;*");
}

TEST(masked_edit, every_change_runs_the_change_handler_once_a_new_mask_too) {
  qt_app();
  masked_edit e("!99-99;1;_");
  int changes = 0;
  e.on_change = [&] { ++changes; };
  e.set_text_u8("01-02");
  EXPECT_EQ(changes, 1);
  e.set_text_u8("01-02");
  EXPECT_EQ(changes, 1);
  type(e, "5");
  EXPECT_EQ(changes, 2);
  e.set_edit_mask("!99-99-99;1;_");
  // The typed numbers are kept in the new mask.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(e.text_u8(), "51-02-  ");
}

}  // namespace
}  // namespace tesmira

#include <QApplication>
#include <QFocusEvent>

namespace tesmira {
namespace {

// A left click at the middle of place `at`.
void click_at_place(masked_edit& e, int at) {
  // The line edit draws its text 2 pixels inside its contents.
  const QFontMetrics fm = e.fontMetrics();
  const int x = e.contentsRect().left() + e.textMargins().left() + 2 +
                fm.horizontalAdvance(e.displayText().left(at)) + fm.horizontalAdvance(e.displayText().mid(at, 1)) / 2;
  const QPointF p(x, e.height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, p, e.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&e, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, e.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&e, &release);
}

void type_here(masked_edit& e, const std::string& keys) {
  for (char ch : keys) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar::fromLatin1(ch)));
    QApplication::sendEvent(&e, &press);
  }
}

TEST(masked_edit_caret, a_click_past_the_typed_text_types_at_the_first_free_place) {
  testing::qt_app();
  struct click_case {
    const char* mask;
    const char* before;  // set in code, then the click
    int place;
    const char* keys;
    const char* after;
  };
  const click_case cases[] = {
      // The empty issue edit clicked in its middle.
      {"!9999999;1;_", "", 4, "2020001", "2020001"},
      // Past the typed part of a number edit.
      {"!99-99-99;1;_", "01", 6, "0203", "01-02-03"},
      // Inside the typed text the caret stays, to mend a digit.
      {"!9999999;1;_", "2020001", 3, "9", "2029001"},
  };
  for (const click_case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " / " + c.before);
    masked_edit e(c.mask);
    e.resize(200, 24);
    e.show();
    e.set_text_u8(c.before);
    click_at_place(e, c.place);
    type_here(e, c.keys);
    EXPECT_EQ(e.text_u8(), c.after);
  }
}

TEST(masked_edit_caret, starts_at_the_first_free_place) {
  testing::qt_app();
  masked_edit e("!99-99-99;1;_");
  e.clear_text();
  EXPECT_EQ(e.cursorPosition(), 0);
  e.set_text_u8("01-02");
  EXPECT_EQ(e.first_free_position(), 6);
  EXPECT_EQ(e.cursorPosition(), 6);
  // Focus given by code (a dialog's show step): the first free place again.
  // The keyboard's way in selects the text (the form's rule, form_test).
  e.setCursorPosition(8);
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(&e, &in);
  EXPECT_EQ(e.cursorPosition(), 6);
  // A full edit: the end.
  e.set_text_u8("01-02-03");
  EXPECT_EQ(e.cursorPosition(), 8);
}

}  // namespace
}  // namespace tesmira
