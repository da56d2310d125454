#pragma once
// The open forms of the program, in the order they were created. A form
// joins at construction and leaves at destruction, whether it is shown,
// hidden or docked into another window; commands look a form up by its class
// name to bring it forward instead of opening a second one, and the push
// dispatcher to refresh only the forms that are open.
//
//   class TMainOrderListF : public QWidget {
//     TFormRegistration m_registration{this, "TMainOrderListF"};
//     ...
//   };

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace FormRegistry {

// Adds a form under its class name; a form already listed keeps its place and
// takes the new name. The form leaves by itself when it is destroyed.
void proc_AddForm(QWidget* form, const QString& className);
void proc_RemoveForm(QWidget* form);
// The open forms in creation order.
QList<QWidget*> func_Forms();
// The class name a form was listed under; empty when it is not listed.
QString func_ClassNameOf(const QWidget* form);

}  // namespace FormRegistry

// Member of a form: lists the form while the member lives. Declare it first
// among the members so the form is listed before the rest is built and leaves
// once its destructor body has run.
class TFormRegistration {
 public:
  TFormRegistration(QWidget* form, const QString& className);
  ~TFormRegistration();
  TFormRegistration(const TFormRegistration&) = delete;
  TFormRegistration& operator=(const TFormRegistration&) = delete;

 private:
  QWidget* m_form;
};

// The first open form whose class name equals `className` without regard to
// case; nullptr when none is open.
QWidget* func_FindFormByClassName(const QString& className);

// The same, as the form's own type: nullptr also when the form found is not a T.
template <class T>
T* func_FindFormByClassName(const QString& className) {
  return dynamic_cast<T*>(func_FindFormByClassName(className));
}

// The first open form of type T, found by T's class name (its Q_OBJECT name).
template <class T>
T* func_FindForm() {
  return func_FindFormByClassName<T>(QString::fromLatin1(T::staticMetaObject.className()));
}
