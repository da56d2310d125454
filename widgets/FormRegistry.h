#pragma once
// The open forms of the program, in the order they were created. A form
// joins at construction and leaves at destruction, whether it is shown,
// hidden or docked into another window; commands look a form up by its type
// to bring it forward instead of opening a second one. A form is listed under
// its type's key and its class name; the name is data (logs, tests), the key
// is what finds it, so a renamed form fails to compile where it is named.
//
//   class TMainOrderListF : public QWidget {
//     TFormRegistration m_registration{this};
//     ...
//   };
//   if (auto* board = func_FindForm<TMainOrderListF>()) ...

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/Targets.h"

// A window class: its key and its class name. The name of a class that is
// only declared comes from TFormName, given once per window in
// ui/common/ports/Windows.h.
struct TFormKind {
  const void* key = nullptr;
  const char* className = "";
};

template <class T>
struct TFormName;

template <class T>
constexpr TFormKind func_FormKind() {
  return {Targets::func_Key<T>(), TFormName<T>::value};
}

namespace FormRegistry {

// Adds a form under its kind; a form already listed keeps its place and
// takes the new kind. The form leaves by itself when it is destroyed.
void proc_AddForm(QWidget* form, const void* key, const QString& className);
void proc_RemoveForm(QWidget* form);
// The open forms in creation order.
QList<QWidget*> func_Forms();
// The class name a form was listed under; empty when it is not listed.
QString func_ClassNameOf(const QWidget* form);
// The first open form listed under `key`; nullptr when none is open.
QWidget* func_Find(const void* key);

}  // namespace FormRegistry

// Member of a form: lists the form while the member lives. Declare it first
// among the members so the form is listed before the rest is built and leaves
// once its destructor body has run.
class TFormRegistration {
 public:
  // The form under its own type and class name.
  template <class Form>
  explicit TFormRegistration(Form* form)
      : TFormRegistration(form, Targets::func_Key<Form>(), QString::fromLatin1(Form::staticMetaObject.className())) {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<Form>::Value, "a listed form declares Q_OBJECT: its class name is listed");
  }
  // A stand-in listed as a form of `kind`.
  TFormRegistration(QWidget* form, const TFormKind& kind)
      : TFormRegistration(form, kind.key, QString::fromLatin1(kind.className)) {}
  ~TFormRegistration();
  TFormRegistration(const TFormRegistration&) = delete;
  TFormRegistration& operator=(const TFormRegistration&) = delete;

 private:
  TFormRegistration(QWidget* form, const void* key, const QString& className);
  QWidget* m_form;
};

// The first open form of `kind`; nullptr when none is open.
inline QWidget* func_FindForm(const TFormKind& kind) { return FormRegistry::func_Find(kind.key); }

// The first open form of type T, as a widget: T need only be declared.
template <class T>
QWidget* func_FindFormOf() {
  return FormRegistry::func_Find(Targets::func_Key<T>());
}

// The first open form of type T as an Interface it implements; nullptr when
// none is open or it has no such interface. T need only be declared.
template <class T, class Interface>
Interface* func_FindFormAs() {
  return dynamic_cast<Interface*>(func_FindFormOf<T>());
}

// The first open form of type T, as a T (a stand-in of another type is no T).
template <class T>
T* func_FindForm() {
  return func_FindFormAs<T, T>();
}

