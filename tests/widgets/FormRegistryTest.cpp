/*
 * Checks that open windows can be looked up by type through a process-wide registry. The sample
 * classes hold a TFormRegistration member, so constructing such a widget lists it and destroying
 * it takes it off again. Because the registry outlives each test, a form left alive here would be
 * found by the next one, so the tests tie their forms to a scope, a parent or a delete.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QVBoxLayout>
#include <memory>

#include "widgets/FormRegistry.h"

namespace {

class TMainOrderListF : public QWidget {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  using QWidget::QWidget;
};

class TMessageF : public QDialog {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  using QDialog::QDialog;
};

// Declared but not defined: the registry key is made from the type alone, so a window can be
// looked up without including its class.
class TMapControlF;

// A stand-in listed as the map window, as tests put one in its place.
class TMapStandIn : public QWidget {
  Q_OBJECT
  TFormRegistration m_registration{this, TFormKind{Targets::func_Key<TMapControlF>(), "TMapControlF"}};

 public:
  using QWidget::QWidget;
};

}  // namespace

TEST(FormRegistry, FindsADockedAndAHiddenFormByItsType) {
  QWidget mainForm;
  auto* host = new QVBoxLayout(&mainForm);
  auto* board = new TMainOrderListF;
  // The layout sits on mainForm, so adding the board also makes mainForm its parent; both forms
  // are freed with it at the end of the test.
  host->addWidget(board);  // docked into the main window
  mainForm.show();
  auto* messages = new TMessageF(&mainForm);  // created, never shown

  EXPECT_EQ(func_FindFormOf<TMainOrderListF>(), board);
  EXPECT_EQ(func_FindFormOf<TMessageF>(), messages);
  EXPECT_FALSE(messages->isVisible());
  EXPECT_EQ(func_FindFormOf<TMapControlF>(), nullptr);
  // Listed under the class name of its type.
  EXPECT_EQ(FormRegistry::func_ClassNameOf(board), QStringLiteral("TMainOrderListF"));
  EXPECT_EQ(FormRegistry::func_ClassNameOf(messages), QStringLiteral("TMessageF"));
}

TEST(FormRegistry, ForgetsAFormOnceItIsFreed) {
  auto* messages = new TMessageF;
  ASSERT_EQ(func_FindFormOf<TMessageF>(), messages);
  delete messages;
  EXPECT_EQ(func_FindFormOf<TMessageF>(), nullptr);

  auto* closing = new TMessageF;
  closing->deleteLater();
  // deleteLater() only posts an event, so the form stays listed until that event is delivered. No
  // event loop runs here, hence the explicit sendPostedEvents().
  EXPECT_EQ(func_FindFormOf<TMessageF>(), closing);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(func_FindFormOf<TMessageF>(), nullptr);
  EXPECT_TRUE(FormRegistry::func_Forms().isEmpty());
}

TEST(FormRegistry, TheFirstOpenedFormOfAClassIsFoundFirst) {
  auto first = std::make_unique<TMessageF>();
  auto second = std::make_unique<TMessageF>();
  EXPECT_EQ(func_FindFormOf<TMessageF>(), first.get());
  first.reset();
  EXPECT_EQ(func_FindFormOf<TMessageF>(), second.get());
}

TEST(FormRegistry, TypedLookupGivesTheFormAsItsOwnTypeOrNothing) {
  TMainOrderListF board;
  TMessageF messages;
  TMapStandIn map;
  EXPECT_EQ(func_FindForm<TMessageF>(), &messages);
  EXPECT_EQ(func_FindForm<TMainOrderListF>(), &board);
  EXPECT_EQ((func_FindFormAs<TMessageF, QDialog>()), &messages);
  // The board is found by its key but is no QDialog, so the cast yields null instead of a wrongly
  // typed pointer.
  EXPECT_EQ((func_FindFormAs<TMainOrderListF, QDialog>()), nullptr);
  // A stand-in is found as the window it stands for, with that name.
  EXPECT_EQ(func_FindFormOf<TMapControlF>(), &map);
  EXPECT_EQ(FormRegistry::func_ClassNameOf(&map), QStringLiteral("TMapControlF"));
}

TEST(FormRegistry, AFormListedByCallLeavesWhenDestroyed) {
  class TTotalF;
  // A plain QWidget has no registration member, so its removal on delete has to come from
  // proc_AddForm() itself.
  auto* form = new QWidget;
  FormRegistry::proc_AddForm(form, Targets::func_Key<TTotalF>(), QStringLiteral("TTotalF"));
  FormRegistry::proc_AddForm(form, Targets::func_Key<TTotalF>(), QStringLiteral("TTotalF"));  // listed once
  EXPECT_EQ(FormRegistry::func_Forms().count(form), 1);
  EXPECT_EQ(FormRegistry::func_ClassNameOf(form), QStringLiteral("TTotalF"));
  EXPECT_EQ(func_FindFormOf<TTotalF>(), form);
  delete form;
  EXPECT_EQ(func_FindFormOf<TTotalF>(), nullptr);
}

#include "FormRegistryTest.moc"
