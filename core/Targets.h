#pragma once
// Objects found by the interface they implement. An object registers itself
// under an interface (a member that lives as long as it does), with a slot
// where several objects serve one interface in different places; a caller
// asks for the interface and gets the registered object or nullptr. Nothing
// is keyed by a class name, so a renamed or removed target fails to compile
// instead of being skipped.
//
//   class TMainOrderListF : public QWidget, public IOrderListPush {
//     TTargets<IOrderListPush> m_pushTargets{this};
//   };
//   if (auto* board = Targets::func_Target<IOrderListPush>()) board->proc_GetDbOrderSearch(0);
//
// Registered, read and dropped on the main thread; a lock keeps each call whole.

#include <QList>

namespace Targets {

// A key unique to a type, complete or not.
template <class T>
struct TKeyOf {
  static inline const char key = 0;
};
template <class T>
constexpr const void* func_Key() {
  return &TKeyOf<T>::key;
}

void proc_Add(const void* key, int slot, void* target);
void proc_Remove(const void* key, void* target);
// The first object registered under `key` (in `slot`, unless everySlot).
void* func_Find(const void* key, int slot, bool everySlot);
// Every object under `key`, in the order they registered.
QList<void*> func_All(const void* key);

constexpr int anySlot = -1;

// The object registered under Interface (in `slot` when given); nullptr when none is.
template <class Interface>
Interface* func_Target(int slot = anySlot) {
  return static_cast<Interface*>(func_Find(func_Key<Interface>(), slot, slot == anySlot));
}

template <class Interface>
QList<Interface*> func_Targets() {
  QList<Interface*> all;
  for (void* target : func_All(func_Key<Interface>())) all.append(static_cast<Interface*>(target));
  return all;
}

}  // namespace Targets

// Member of a target: registers `target` under each of the Interfaces, in
// `slot`, while the member lives. A form declares it beside its form
// registration, so it is found for as long as the form is listed.
template <class... Interfaces>
class TTargets {
 public:
  template <class Target>
  explicit TTargets(Target* target, int slot = 0) : m_pointers{static_cast<Interfaces*>(target)...} {
    static_assert(sizeof...(Interfaces) > 0);
    add<Interfaces...>(slot, 0);
  }
  ~TTargets() { remove<Interfaces...>(0); }
  TTargets(const TTargets&) = delete;
  TTargets& operator=(const TTargets&) = delete;

 private:
  template <class I, class... Rest>
  void add(int slot, int i) {
    Targets::proc_Add(Targets::func_Key<I>(), slot, m_pointers[i]);
    if constexpr (sizeof...(Rest) > 0) add<Rest...>(slot, i + 1);
  }
  template <class I, class... Rest>
  void remove(int i) {
    Targets::proc_Remove(Targets::func_Key<I>(), m_pointers[i]);
    if constexpr (sizeof...(Rest) > 0) remove<Rest...>(i + 1);
  }
  void* m_pointers[sizeof...(Interfaces)];
};
