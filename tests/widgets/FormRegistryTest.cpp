#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QVBoxLayout>
#include <memory>

#include "widgets/FormRegistry.h"

namespace {

class TMainOrderListF : public QWidget {
  Q_OBJECT
  TFormRegistration m_registration{this, QStringLiteral("TMainOrderListF")};

 public:
  using QWidget::QWidget;
};

class TMessageF : public QDialog {
  Q_OBJECT
  TFormRegistration m_registration{this, QStringLiteral("TMessageF")};

 public:
  using QDialog::QDialog;
};

}  // namespace

TEST(FormRegistry, FindsADockedAndAHiddenFormByItsClassNameInAnyCase) {
  QWidget mainForm;
  auto* host = new QVBoxLayout(&mainForm);
  auto* board = new TMainOrderListF;
  host->addWidget(board);  // docked into the main window
  mainForm.show();
  auto* messages = new TMessageF(&mainForm);  // created, never shown

  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("tmainorderlistf")), board);
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("TMainOrderListF")), board);
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("TMESSAGEF")), messages);
  EXPECT_FALSE(messages->isVisible());
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("TMapControlF")), nullptr);
  EXPECT_EQ(func_FindFormByClassName(QString()), nullptr);
}

TEST(FormRegistry, ForgetsAFormOnceItIsFreed) {
  auto* messages = new TMessageF;
  ASSERT_EQ(func_FindFormByClassName(QStringLiteral("tmessagef")), messages);
  delete messages;
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("tmessagef")), nullptr);

  auto* closing = new TMessageF;
  closing->deleteLater();
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("tmessagef")), closing);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("tmessagef")), nullptr);
  EXPECT_TRUE(FormRegistry::func_Forms().isEmpty());
}

TEST(FormRegistry, TheFirstOpenedFormOfAClassIsFoundFirst) {
  auto first = std::make_unique<TMessageF>();
  auto second = std::make_unique<TMessageF>();
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("TMessageF")), first.get());
  first.reset();
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("TMessageF")), second.get());
}

TEST(FormRegistry, TypedLookupGivesTheFormAsItsOwnTypeOrNothing) {
  TMainOrderListF board;
  TMessageF messages;
  EXPECT_EQ(func_FindForm<TMessageF>(), &messages);
  EXPECT_EQ(func_FindForm<TMainOrderListF>(), &board);
  EXPECT_EQ(func_FindFormByClassName<TMessageF>(QStringLiteral("tmessagef")), &messages);
  EXPECT_EQ(func_FindFormByClassName<TMessageF>(QStringLiteral("TMainOrderListF")), nullptr);
}

TEST(FormRegistry, AFormListedByCallLeavesWhenDestroyed) {
  auto* form = new QWidget;
  FormRegistry::proc_AddForm(form, QStringLiteral("TTotalF"));
  FormRegistry::proc_AddForm(form, QStringLiteral("TTotalF"));  // listed once
  EXPECT_EQ(FormRegistry::func_Forms().count(form), 1);
  EXPECT_EQ(FormRegistry::func_ClassNameOf(form), QStringLiteral("TTotalF"));
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("ttotalf")), form);
  delete form;
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("ttotalf")), nullptr);
}

#include "FormRegistryTest.moc"
