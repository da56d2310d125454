#pragma once
// The body builder of the service requests. A request body is a list of
// members in a fixed order, each added by its type under the rule that decides
// whether it goes out:
//
//   TBody body;                                   // members sent when set
//   body.page(p.page, TPage::NegativeAsZero)
//       .size(p.size, TSize::zeroAs(999))
//       .pair("order", p.order, "direction", p.direction)
//       .integer("companyNo", p.companyNo)         // only when 1 or more
//       .text("name", p.name)                      // only when not empty
//       .text("memo", p.memo, TSend::Always)       // "" when empty
//       .personal("telNo", p.telNo, TSend::Always) // field cipher mode "E"
//       .flag("connectedYn", p.connectedYn)        // text "Y"/"N"/"" -> boolean
//       .strings("statusCodes", p.statusCodes)     // only when not empty
//       .owner(p.companyNo, p.staffNo, p.shopNo, p.partnerCode);
//
// What "set" means per type: a text not empty; an integer 1 or more; an amount
// or coordinate greater than 0; a flag held as text not empty (the member is
// true exactly for "Y"); an array or an option list with at least one element;
// a Boolean is always set. A member goes out when its rule is TSend::Always,
// or TSend::WhenSet and the value is set; TSend::Never (or sendWhen(false))
// keeps it out. A member given no rule takes the body's default rule, which is
// TSend::WhenSet unless the body was made with another (a body whose members
// are "all always sent" is TBody(TSend::Always)).
//
// Adders never raise for a value; a member that cannot be added is left out.

#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/CustomDataTypeDto.h"
#include "net/ApiUtils.h"

namespace ServiceFrame {

// When a member goes out.
enum class TSend { WhenSet, Always, Never };

// Always when the condition holds, else never: a member with a rule of its
// own ("unless it is -1 or less": sendWhen(fee > -1)).
inline TSend sendWhen(bool condition) { return condition ? TSend::Always : TSend::Never; }

// The "page" of a list request.
enum class TPage {
  NegativeAsZero,  // a negative page is sent as 0
  AsGiven,         // sent unchanged, also when negative
};

// The "size" of a list request.
class TSize {
 public:
  // 0 is sent as `size` (999, 1000, 9999, 99); any other size as given.
  static TSize zeroAs(int size) { return TSize(Kind::ZeroAs, size); }
  // A size above `limit` is sent as `limit`; 0 stays 0.
  static TSize capAt(int limit) { return TSize(Kind::CapAt, limit); }
  static TSize asGiven() { return TSize(Kind::AsGiven, 0); }

  int apply(int size) const;

 private:
  enum class Kind { ZeroAs, CapAt, AsGiven };
  TSize(Kind kind, int value) : kind_(kind), value_(value) {}
  Kind kind_;
  int value_;
};

// The order in which the owner of a request is chosen; exactly the first set
// key goes out, none when none is set.
enum class TOwnerRule {
  Standard,      // companyNo, staffNo, shopNo (each 1 or more), partnerCode (not empty)
  NoPartner,     // companyNo, staffNo, shopNo; a partner code never goes out
  PartnerFirst,  // partnerCode, companyNo, staffNo, shopNo
};

// One candidate of a one-of group (firstOf): a number that counts when it is
// 1 or more, or a text that counts when it is not empty.
struct TChoice {
  static TChoice number(ApiUtils::JsonKey key, qint64 value) { return TChoice(std::move(key), value); }
  static TChoice text(ApiUtils::JsonKey key, QString value) { return TChoice(std::move(key), std::move(value)); }

  ApiUtils::JsonKey key;
  bool isText = false;
  qint64 numberValue = 0;
  QString textValue;

  bool isSet() const { return isText ? !textValue.isEmpty() : numberValue >= 1; }

 private:
  TChoice(ApiUtils::JsonKey k, qint64 v) : key(std::move(k)), numberValue(v) {}
  TChoice(ApiUtils::JsonKey k, QString v) : key(std::move(k)), isText(true), textValue(std::move(v)) {}
};

class TBody {
 public:
  using Key = ApiUtils::JsonKey;
  using Send = std::optional<TSend>;

  // A new empty object; members without a rule take `defaultSend`.
  explicit TBody(TSend defaultSend = TSend::WhenSet);
  // Builds into an existing object.
  explicit TBody(ApiUtils::JsonObject object, TSend defaultSend = TSend::WhenSet);

  TSend defaultSend() const { return defaultSend_; }
  void setDefaultSend(TSend send) { defaultSend_ = send; }

  TBody& text(Key key, const QString& value, Send send = {});
  // A personal field: the text through the field cipher in mode "E". "Set"
  // is tested on the plain text. A field to be sent without the cipher key
  // raises TSettingMissing: proc_Post refuses the request then.
  TBody& personal(Key key, const QString& plain, Send send = {});
  TBody& integer(Key key, qint64 value, Send send = {});
  TBody& amount(Key key, double value, Send send = {});
  // A flag held as a "Y"/"N" text: JSON true exactly for "Y".
  TBody& flag(Key key, const QString& yn, Send send = {});
  TBody& boolean(Key key, bool value, Send send = {});
  TBody& strings(Key key, const TArgOfString& values, Send send = {});
  TBody& integers(Key key, const TArgOfInteger& values, Send send = {});
  // One object whose string members are the pairs, in list order.
  TBody& options(Key key, const TOptionValues& values, Send send = {});
  // Any prepared value (a JSON array handed over by a window); always sent
  // when it is a value.
  TBody& value(Key key, ApiUtils::JsonValue&& value);

  // A nested object built by `build(TBody&)`; sent also when it stays empty.
  template <class Build>
  TBody& object(Key key, Build&& build);

  // An array of objects, one per element of `list`, each built by
  // `build(TBody& element, const Item& item)` under the same default rule.
  // A builder that returns bool leaves the element out by returning false.
  // "Set" is tested on the array as built.
  template <class List, class Build>
  TBody& objects(Key key, const List& list, Build&& build, Send send = {});

  // Two texts that go out both or neither: both when both are not empty.
  TBody& pair(Key firstKey, const QString& first, Key secondKey, const QString& second);
  // Two amounts or coordinates: both when both are greater than 0.
  TBody& pair(Key firstKey, double first, Key secondKey, double second);

  // "page" and "size" of a list request, always sent.
  TBody& page(int page, TPage rule);
  TBody& size(int size, TSize rule);

  // The one owner key of a request that concerns one party.
  TBody& owner(qint64 companyNo, qint64 staffNo, qint64 shopNo, const QString& partnerCode,
               TOwnerRule rule = TOwnerRule::Standard);
  TBody& owner(qint64 companyNo, qint64 staffNo, qint64 shopNo) {
    return owner(companyNo, staffNo, shopNo, QString(), TOwnerRule::NoPartner);
  }
  // The first set candidate goes out, none when none is set.
  TBody& firstOf(std::initializer_list<TChoice> choices);
  // The verification that authorises a change: otpVerificationNo when it is
  // 1 or more, otherwise smsVerificationNo under `smsSend`.
  TBody& verification(qint64 otpVerificationNo, qint64 smsVerificationNo, TSend smsSend);

  // Members so far.
  int count() const;
  const ApiUtils::JsonObject& json() const { return object_; }
  // The object, for the sender; the body is empty afterwards.
  ApiUtils::JsonObject take();

 private:
  bool sends(const Send& send, bool isSet) const;

  ApiUtils::JsonObject object_;
  TSend defaultSend_;
};

template <class Build>
TBody& TBody::object(Key key, Build&& build) {
  TBody nested(defaultSend_);
  std::forward<Build>(build)(nested);
  ApiUtils::jAddObject(object_, std::move(key), nested.take());
  return *this;
}

template <class List, class Build>
TBody& TBody::objects(Key key, const List& list, Build&& build, Send send) {
  ApiUtils::JsonArray array = ApiUtils::JsonArray::create();
  int added = 0;
  for (const auto& item : list) {
    TBody element(defaultSend_);
    using Result = decltype(build(element, item));
    if constexpr (std::is_same_v<Result, bool>) {
      if (!build(element, item)) continue;
    } else {
      build(element, item);
    }
    array.append(element.take());
    ++added;
  }
  if (sends(send, added > 0)) ApiUtils::jAddArray(object_, std::move(key), std::move(array));
  return *this;
}

}  // namespace ServiceFrame
