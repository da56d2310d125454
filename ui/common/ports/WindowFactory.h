#pragma once
// The window factory: one creator per window type, filled by each area at
// start from its list in ui/common/ports/Windows.h (tests put fakes in).
// Windows open each other only through it, by the type declared there, so
// an opener never includes the window it opens.
//
//   WindowFactory::proc_SetCreator<TShopMiniF>();  // in the area: new TShopMiniF(owner)
//   WindowFactory::func_ShowModalForm<TShopMiniF>(this, 7020);
//   WindowFactory::func_ShowForm<TGroupListF>(mainWindow, 0, {{"edt_companyNo", "300"}});

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "ui/common/ports/Windows.h"

class QWidget;

namespace WindowFactory {

// Makes a new window of its class with `owner` as its owner.
using TCreator = std::function<QWidget*(QWidget* owner)>;

// Puts the kind's creator in place of any earlier one; an empty creator
// takes the kind out.
void proc_SetCreator(const TFormKind& kind, TCreator creator);
bool func_HasCreator(const TFormKind& kind);
// A new window of the kind; nullptr, and one line to the error routine
// naming its class, when the kind has no creator.
QWidget* func_CreateForm(const TFormKind& kind, QWidget* owner);

template <class T>
void proc_SetCreator(TCreator creator) {
  proc_SetCreator(func_FormKind<T>(), std::move(creator));
}
// The area's own creator of T: a new T with its owner.
template <class T>
void proc_SetCreator() {
  proc_SetCreator<T>([](QWidget* owner) -> QWidget* { return new T(owner); });
}
template <class T>
bool func_HasCreator() {
  return func_HasCreator(func_FormKind<T>());
}
template <class T>
QWidget* func_CreateForm(QWidget* owner) {
  return func_CreateForm(func_FormKind<T>(), owner);
}

// The modal pattern of the openers: the open window of the kind, or a new
// one made with `owner` when none is open; its Tag set; `prepare(form)` to
// write its inputs; shown modally; freed afterwards when it was made here.
// False, with nothing shown but the error line, when none is open and the
// kind has no creator.
bool func_ShowModalForm(const TFormKind& kind, QWidget* owner, qint32 tag,
                        const std::function<void(QWidget*)>& prepare = {});
template <class T>
bool func_ShowModalForm(QWidget* owner, qint32 tag, const std::function<void(QWidget*)>& prepare = {}) {
  return func_ShowModalForm(func_FormKind<T>(), owner, tag, prepare);
}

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

// The non-modal pattern of the openers: the open window of the kind, else a
// new one made with `owner` that frees itself on close (unless
// `freeOnClose` is false: it only hides); its Tag set when one is given (0
// included); its fields written; shown, raised and activated. A window that
// was already on screen is then told it was opened again
// (ui/common/ports/FormOpenedAgain.h). False, with nothing shown but the error
// line, when none is open and the class has no creator.
bool func_ShowForm(const TFormKind& kind, QWidget* owner, std::optional<qint32> tag,
                   const QList<TFormField>& fields = {}, bool freeOnClose = true);
template <class T>
bool func_ShowForm(QWidget* owner, std::optional<qint32> tag, const QList<TFormField>& fields = {},
                   bool freeOnClose = true) {
  return func_ShowForm(func_FormKind<T>(), owner, tag, fields, freeOnClose);
}

}  // namespace WindowFactory

// In an area's registration, over its list in ui/common/ports/Windows.h.
#define TARSEL_SET_CREATOR(T) WindowFactory::proc_SetCreator<T>();
