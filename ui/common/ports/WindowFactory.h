#pragma once
// The window factory: one creator per window class name, filled by each area
// at start (tests put fakes in). Windows open each other only through it, so
// an opener never includes the window it opens.
//
//   WindowFactory::proc_SetCreator("TShopMiniF", [](QWidget* owner) { return new TShopMiniF(owner); });
//   WindowFactory::func_ShowModalForm(QStringLiteral("TShopMiniF"), this, 7020);
//   WindowFactory::func_ShowForm(QStringLiteral("TGroupListF"), mainWindow, 0, {{"edt_companyNo", "300"}});

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace WindowFactory {

// Makes a new window of its class with `owner` as its owner.
using TCreator = std::function<QWidget*(QWidget* owner)>;

// Puts the class's creator in place of any earlier one; an empty creator
// takes the class out.
void proc_SetCreator(const QString& className, TCreator creator);
bool func_HasCreator(const QString& className);
// A new window of the class; nullptr, and one line to the error routine
// naming the class, when the class has no creator.
QWidget* func_CreateForm(const QString& className, QWidget* owner);

// The modal pattern of the openers: the open window of the class, or a new
// one made with `owner` when none is open; its Tag set; `prepare(form)` to
// write its inputs; shown modally; freed afterwards when it was made here.
// False, with nothing shown but the error line, when none is open and the
// class has no creator.
bool func_ShowModalForm(const QString& className, QWidget* owner, qint32 tag,
                        const std::function<void(QWidget*)>& prepare = {});

// A field a window is given by its opener, by the control's name: an edit
// takes the text (and, with `hint`, the same text as its hint), a label its
// caption, a tab pager the page of the text's number. A name the window has
// no control of is skipped.
struct TFormField {
  QString name;
  QString text;
  bool hint = false;
};
void proc_SetFormField(QWidget* window, const TFormField& field);

// The non-modal pattern of the openers: the open window of the class, else a
// new one made with `owner` that frees itself on close (unless
// `freeOnClose` is false: it only hides); its Tag set when one is given (0
// included); its fields written; shown, raised and activated. A window that
// was already on screen is then told it was opened again
// (ui/common/ports/FormOpenedAgain.h). False, with nothing shown but the error
// line, when none is open and the class has no creator.
bool func_ShowForm(const QString& className, QWidget* owner, std::optional<qint32> tag,
                   const QList<TFormField>& fields = {}, bool freeOnClose = true);

}  // namespace WindowFactory
