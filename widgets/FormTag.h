#pragma once
// The purpose code a form is opened for (its Tag): the opener sets it, the
// form compares it with purposeCodes to know who opened it. It is kept as the
// form's "Tag" property, so a window the factory makes gets its code through
// its QWidget, without the opener including the window's header.
//
//   class TShopListF : public QWidget, public TTaggedForm<TShopListF> { ... };
//   form->setTag(purposeCodes._4000);        // or proc_SetFormTag(widget, 4000)
//   if (tag() == purposeCodes._4000) ...

#include <QObject>
#include <QtGlobal>

inline constexpr char kFormTagProperty[] = "Tag";

// 0 when the form has no Tag or is null.
qint32 func_FormTag(const QObject* form);
void proc_SetFormTag(QObject* form, qint32 tag);

// tag()/setTag() for a form class; Self is the form, a QObject.
template <class Self>
class TTaggedForm {
 public:
  qint32 tag() const { return func_FormTag(static_cast<const Self*>(this)); }
  void setTag(qint32 value) { proc_SetFormTag(static_cast<Self*>(this), value); }

 protected:
  TTaggedForm() = default;
  ~TTaggedForm() = default;
};
