#pragma once
// What the save-answer tests of the windows share: the answers that are no
// save of the record sent, the codes the stand-in received, and typing and
// clicking as a manager does.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Typing.h"
#include "support/EventWait.h"
#include "tools/standin/StandIn.h"

namespace SaveAnswersTest {

using standin::Answer;
using standin::Body;

inline const char* const unnamedError = "지정되지 않은 오류입니다.";

struct TWrongAnswer {
  const char* what;
  Answer answer;
};

// The answers that are no save of the record `sentRecord`; `otherRecord` is
// the body of another record.
inline std::vector<TWrongAnswer> wrongAnswers(const std::string& sentRecord, const std::string& otherRecord) {
  return {
      {"0000 with another record", Answer::ok(Body::object(otherRecord))},
      {"0000 with an empty record", Answer::ok(Body::object("{}"))},
      {"0000 with a list of empty objects", Answer::ok(Body::array("[{}, {}]"))},
      {"result code 0 as a number", Answer::ok(Body::object(sentRecord))
                                        .withResult("0000", "정상 처리되었습니다.")
                                        .withHeaderMember("resultCode", "0")},
      {"no result code", Answer::ok(Body::object(sentRecord)).withoutHeaderMember("resultCode")},
  };
}

// The service codes the stand-in received, in order.
inline std::vector<std::string> receivedCodes(const standin::StandIn& server) {
  std::vector<std::string> codes;
  for (const auto& r : server.receivedAll()) codes.push_back(r.serviceCode);
  return codes;
}

// One key event per character, Korean included.
inline void keyChars(QWidget* widget, const QString& text) { proc_TypeText(widget, text); }

// What the manager types: the edit emptied and the text keyed in.
inline void type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  keyChars(edit, text);
}

inline void clickSave(QPushButton* button) {
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
}

}  // namespace SaveAnswersTest
