#pragma once
// The window factory: one creator per window class name, filled by each area
// at start (tests put fakes in). Windows open each other only through it, so
// an opener never includes the window it opens.
//
//   WindowFactory::proc_SetCreator("TShopMiniF", [](QWidget* owner) { return new TShopMiniF(owner); });
//   WindowFactory::func_ShowModalForm(QStringLiteral("TShopMiniF"), this, 7020);

#include <QString>
#include <functional>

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

}  // namespace WindowFactory
