// The order cache on a temporary cache: the columns written, pushes that
// replace by key, search batches that store all or nothing, delay pushes,
// and a rider's orders read back at the edges of the business day.
#include <gtest/gtest.h>

#include <QDateTime>

#include "ServiceTestSupport.h"
#include "core/Clock.h"
#include "services/OrderService.h"

using namespace OrderService;

namespace {

// The price has a fraction on purpose, so a column that cut it to a whole number would show up in
// the row comparisons.
TOrderItemDto item(qint32 no, qint32 orderNo, const char* name, const char* options = "") {
  TOrderItemDto i;
  i.no = no;
  i.orderNo = orderNo;
  i.name = QString::fromUtf8(name);
  i.ea = 2;
  i.price = 1500.5;
  i.strOptions = QString::fromUtf8(options);
  return i;
}

// The approval number is built from the transaction number, so "T7" gives "A-T7". The cancel date
// stays null and reads back as an empty text.
TCardLogDto cardLog(qint32 no, qint32 orderNo, const QString& tranNo) {
  TCardLogDto c;
  c.no = no;
  c.orderNo = orderNo;
  c.vanCode = QStringLiteral("K");
  c.vanStoreCode = QStringLiteral("TID-1");
  c.vanActorType = QStringLiteral("S");
  c.payMethod = QStringLiteral("NORMAL");
  c.tranDate = QStringLiteral("2026-03-14");
  c.tranNo = tranNo;
  c.approvalNo = QStringLiteral("A-") + c.tranNo;
  c.approvalDt = QStringLiteral("2026-03-14 12:47:00");
  c.approvalCompany = QStringLiteral("데모카드");
  c.approvalPrice = 27000;
  c.cancelDt = QString();
  c.manualYn = true;
  return c;
}

// Fills nearly every stored field with a distinct value, so a swapped column shows. Child keys
// follow from the order number: order 7 gets items 71 and 72 and card log 71 with transaction
// "T7", so different orders do not share keys.
TOrderSummaryDto order(qint32 no, const char* status = "DA", qint32 staffNo = 21,
                       const char* requestDt = "2026-03-14 12:00:00") {
  TOrderSummaryDto o;
  o.no = no;
  o.quarterNo = 100;
  o.branchNo = 200;
  o.companyNo = 300;
  o.companyName = QStringLiteral("역삼지점");
  o.shopNo = 1001;
  o.shopName = QStringLiteral("역삼분식");
  o.shopManageTypeCode = QStringLiteral("C");
  o.shopGroupNo = 12;
  o.saleNo = QStringLiteral("S-%1").arg(no);
  o.testYn = false;
  o.shareYn = true;
  o.kindCode = QStringLiteral("Q");
  o.partnerCode = QStringLiteral("TARSEL");
  o.appCode = QStringLiteral("POS");
  o.partnerDeliveryFee = 500.5;
  o.requestDt = QString::fromLatin1(requestDt);
  o.pickupTelNo = QStringLiteral("0255551001");
  o.pickupAnsimNo = QStringLiteral("05055551001");
  o.pickupAddress = QStringLiteral("서울특별시 강남구 역삼동");
  o.pickupAddressBunji = QStringLiteral("824-1");
  o.pickupAddressStreet = QStringLiteral("역삼로");
  o.pickupAddressBuilding = QStringLiteral("120");
  o.pickupLng = 127.0338;
  o.pickupLat = 37.4961;
  o.pickupRequestDt = QStringLiteral("2026-03-14 12:20:00");
  o.pickupDelayDt = QStringLiteral("2026-03-14 12:30:00");
  o.assignExpiredDt = QStringLiteral("2026-03-14 12:05:00");
  o.deliveryName = QStringLiteral("고객");
  o.deliveryTelNo = QStringLiteral("01099998888");
  o.deliveryAddress = QStringLiteral("서울특별시 강남구 도곡동");
  o.deliveryAddressBunji = QStringLiteral("411");
  // Set although the writers leave this field out, so the tests can see that it does not reach the
  // table.
  o.distanceKind = QStringLiteral("S");
  o.distance = 1850;
  o.amount = 24000.25;
  o.requestPaymentCodes = {QStringLiteral("C"), QStringLiteral("N")};
  o.feeTypeCode = QStringLiteral("S");
  o.staffCompanyNo = 300;
  o.staffNo = staffNo;
  o.staffName = QStringLiteral("김배달");
  o.staffCellNo = QStringLiteral("01022220021");
  o.completeStatusCode = QStringLiteral("P");
  o.processStatusCode = QString::fromLatin1(status);
  o.couponRecovery = true;
  o.totalPrice = 28000;
  o.amountFee = 3000;
  o.amountCountFee = 77;
  o.manageCallFee = 10;
  o.deliveryFee = 4000;
  o.deliveryNetFee = 3500;
  o.countFee = 300;
  o.items = {item(no * 10 + 1, no, "떡볶이", R"([{"no":1,"name":"치즈"}])"), item(no * 10 + 2, no, "김밥")};
  o.cardLogs = {cardLog(no * 10 + 1, no, QStringLiteral("T%1").arg(no))};
  return o;
}

// Assigns through a reference to the base type, so the shared members are copied and those that
// belong to the detail alone keep their defaults.
TOrderDetailDto detailOf(const TOrderSummaryDto& o) {
  TOrderDetailDto d;
  static_cast<TOrderSummaryDto&>(d) = o;
  return d;
}

// Tests write through the order routines and then look at the tables with plain SQL. A row comes
// back as one text with its columns joined by "|", and an empty column shows as nothing between
// two bars.
class OrderCacheTest : public ServiceTest::StandInCacheFixture {
 protected:
  void TearDown() override {
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }
  static QStringList itemRows() { return rows("select no, order_no, name, ea, price, options from t_order_item order by no"); }
  // A table name cannot be bound as a parameter, so it is put into the text. An empty result
  // counts as 0, because value(0) then gives an empty string.
  static int countOf(const char* table) {
    return rows(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).value(0).toInt();
  }
};

// The written columns are the order's declared members in their order, each
// under its snake_case column; every column of the cache's t_order is one of
// them but the distance kind, which no search or push writes.
// The cache's t_order as the declaration gives it, in the schema's column
// order: each member's column with its kind's type and its not-null mark and
// default; the distance kind, which no member carries, before the distance,
// and the assignment's end after the assignment type, where the schema has them.
TEST_F(OrderCacheTest, TheOrderTableHasEachDeclaredColumnWithItsTypeAndRule) {
  QStringList expected = declaredLines(func_OrderMembers());
  // Searches the list as it stands at the call, after any earlier insert or removal. The space
  // after the name keeps "distance" from matching "distance_kind".
  const auto at = [&](const char* column) {
    for (int i = 0; i < expected.size(); ++i)
      if (expected[i].startsWith(QLatin1String(column) + QLatin1Char(' '))) return i;
    // A non-fatal failure, because a fatal one needs a function returning void. Index 0 lets the
    // test run on to the comparison.
    ADD_FAILURE() << column;
    return 0;
  };
  expected.insert(at("distance"), QStringLiteral("distance_kind TEXT  [NULL]"));
  // Taken out before the position of its neighbour is looked up. Looking that up first could leave
  // the index one too high once the line is gone.
  const QString assignEnd = expected.takeAt(at("assign_expired_dt"));
  expected.insert(at("assign_type_code") + 1, assignEnd);

  const QStringList actual = tableLines("t_order");
  // Joined into one text, so a mismatch is shown line by line instead of as two long lists.
  EXPECT_EQ(actual.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(OrderCacheTest, WrittenOrderColumnsFollowTheCacheList) {
  QStringList declared;
  for (const TMemberDecl<TOrderSummaryDto>& m : func_OrderMembers())
    declared << QString::fromLatin1(func_MemberColumn(m.member));
  // Compares the order as well as the names, so a column moved on one side alone fails here.
  EXPECT_EQ(func_OrderColumns(), declared);
  EXPECT_EQ(declared.mid(0, 3), (QStringList{"no", "quarter_no", "branch_no"}));
  EXPECT_TRUE(declared.contains(QStringLiteral("coupon_price")));
  EXPECT_TRUE(declared.contains(QStringLiteral("pickup_address_building")));

  QStringList cached = rows("select name from pragma_table_info('t_order') order by cid");
  // Checks that the column exists exactly once while taking it out of the comparison.
  EXPECT_EQ(cached.removeAll(QStringLiteral("distance_kind")), 1);
  QStringList sorted = declared;
  // The table's own order differs from the declared one, so both sides are sorted and just the set
  // of names counts.
  cached.sort();
  sorted.sort();
  EXPECT_EQ(cached, sorted);

  ASSERT_TRUE(proc_SaveDbOrderSearch({order(7)}));
  // Flags are stored as Y and N and code lists as comma-joined text, "C,N" here. The distance kind
  // is null in spite of the "S" given, and typeof tells a whole-number distance from an amount
  // with a fraction.
  EXPECT_EQ(rows("select test_yn, share_yn, coupon_recovery, manual_recovery, request_payment_codes, "
                 "complete_payment_codes, pickup_tel_no, delivery_tel_no, distance_kind is null, amount, "
                 "amount_count_fee, typeof(distance), typeof(amount) from t_order"),
            QStringList{"N|Y|Y|N|C,N||0255551001|01099998888|1|24000.25|77|integer|real"});
  EXPECT_EQ(itemRows(), (QStringList{R"(71|7|떡볶이|2|1500.5|[{"no":1,"name":"치즈"}])", "72|7|김밥|2|1500.5|"}));
  EXPECT_EQ(rows("select * from t_card_log"),
            QStringList{"71|7|K|TID-1|S|NORMAL|2026-03-14|T7|A-T7|2026-03-14 12:47:00|데모카드|27000||Y"});
}

TEST_F(OrderCacheTest, PushedOrderReplacesByKeyAndLeavesWhatTheServerDropped) {
  ASSERT_TRUE(proc_SaveDbOrderSearch({order(7), order(8)}));
  EXPECT_EQ(rows("select shop_manage_type_code from t_order where no = 7"), QStringList{"C"});

  TOrderDetailDto pushed = detailOf(order(7, "DP"));
  pushed.staffName = QStringLiteral("이라이더");
  // Item 71 keeps its key but claims order 9007, which shows whose number the push writer stores.
  pushed.items = {item(71, 9007, "떡볶이 곱빼기")};  // item 72 dropped; the push's own order number
  pushed.cardLogs[0].approvalPrice = 1;
  ASSERT_TRUE(proc_SaveDbOrder(pushed));

  // The push replaces the whole row without a management type, so the earlier "C" is lost. Order 8
  // is untouched.
  EXPECT_EQ(rows("select no, process_status_code, staff_name, shop_manage_type_code from t_order order by no"),
            (QStringList{"7|DP|이라이더|", "8|DA|김배달|C"}));
  // Item 71 is stored under 9007 as it came. Item 72 survives although the push dropped it, so a
  // push does not delete lines.
  EXPECT_EQ(rows("select no, order_no, name from t_order_item where no in (71, 72) order by no"),
            (QStringList{"71|9007|떡볶이 곱빼기", "72|7|김밥"}));
  EXPECT_EQ(rows("select no, approval_price from t_card_log where order_no = 7"), QStringList{"71|1"});

  // A multi-dispatch answer writes the management type and the order's number on its items.
  TOrderChangeDto change;
  static_cast<TOrderSummaryDto&>(change) = order(7, "DA");
  // The same foreign order number as in the push above. This writer puts the order's own number,
  // 7, in its place.
  change.items = {item(71, 9007, "떡볶이")};
  ASSERT_TRUE(proc_SaveDbOrderChange(change));
  EXPECT_EQ(rows("select shop_manage_type_code, process_status_code from t_order where no = 7"), QStringList{"C|DA"});
  EXPECT_EQ(rows("select order_no from t_order_item where no = 71"), QStringList{"7"});
}

TEST_F(OrderCacheTest, SearchBatchStoresAllOrNothingAndTheReplacingFormKeepsEarlierRows) {
  ASSERT_TRUE(proc_SaveDbOrderSearch({order(1), order(2)}));
  // Makes the database refuse one particular item, which gives a failure in the middle of a batch
  // whose other rows are fine.
  exec("create trigger refuse_item before insert on t_order_item when new.name = 'refused' "
       "begin select raise(abort, 'refused item'); end");
  TOrderSummaryDto bad = order(4);
  // The refused item comes last in the last order, so order 3 has to be undone with it.
  bad.items.append(item(49, 4, "refused"));

  EXPECT_FALSE(proc_SaveDbOrderSearch({order(3), bad}));
  EXPECT_EQ(rows("select no from t_order order by no"), (QStringList{"1", "2"}));

  // The replacing form must not lose the old board either when the new one cannot be stored.
  EXPECT_FALSE(proc_SaveDbOrderSearch({order(3), bad}, TOrderSave::ReplaceAll));
  EXPECT_EQ(rows("select no from t_order order by no"), (QStringList{"1", "2"}));
  // Orders 1 and 2 bring two items and one card log each, so 4 and 2 mean that nothing was removed
  // or added.
  EXPECT_EQ(countOf("t_order_item"), 4);
  EXPECT_EQ(countOf("t_card_log"), 2);

  ASSERT_TRUE(proc_SaveDbOrderSearch({order(3)}, TOrderSave::ReplaceAll));
  EXPECT_EQ(rows("select no from t_order"), QStringList{"3"});
  EXPECT_EQ(rows("select distinct order_no from t_order_item"), QStringList{"3"});
  EXPECT_EQ(rows("select order_no from t_card_log"), QStringList{"3"});

  // An empty answer: the plain form runs nothing, the replacing form empties the board.
  EXPECT_TRUE(proc_SaveDbOrderSearch({}));
  EXPECT_EQ(countOf("t_order"), 1);
  EXPECT_TRUE(proc_SaveDbOrderSearch({}, TOrderSave::ReplaceAll));
  EXPECT_EQ(countOf("t_order"), 0);

  ASSERT_TRUE(proc_SaveDbOrderSearch({order(5)}));
  EXPECT_TRUE(proc_DeleteDbOrderSearch());
  // Counts cannot be negative, so a sum of 0 means that the three tables are each empty.
  EXPECT_EQ(countOf("t_order") + countOf("t_order_item") + countOf("t_card_log"), 0);
  EXPECT_TRUE(ServiceTest::errorLog().contains(QStringLiteral("refused item"))) << ServiceTest::errorLog().toStdString();
}

// The replacing write goes a slice of orders at a time, each slice its own
// transaction: the orders kept are asked for again at each slice (a push
// stored between two slices keeps its row), a failing slice ends the write
// with what came before it written, and the orders the answer lacks go only
// once every slice is in.
TEST_F(OrderCacheTest, TheReplacingWriteAsksWhatToKeepAtEachSliceAndEndsAtAFailingOne) {
  // Answers of two slices and a half; `pushed` is in the second slice.
  const qint32 slice = qint32(replaceSliceOrders);
  const qint32 answered = 2 * slice + slice / 2;
  const qint32 pushed = slice + slice / 2;
  const qint32 gone = 9 * slice;
  // Both ends of the range are included. The first argument is a column name, put into the text as
  // it stands.
  auto count = [&](const char* where, qint32 from, qint32 to) {
    return rows(QStringLiteral("select count(*) from t_order where %1 between %2 and %3")
                    .arg(QLatin1String(where))
                    .arg(from)
                    .arg(to));
  };
  TOrderSummaries cached;
  // Cached orders are "DA" and answered ones "SO", so a row's status tells which write it came
  // from.
  for (const qint32 no : {5, pushed, gone}) cached << order(no, "DA");
  ASSERT_TRUE(proc_SaveDbOrderSearch(cached));
  TOrderSummaries answer;
  for (qint32 no = 1; no <= answered; ++no) answer << order(no, "SO");

  int asked = 0;
  ASSERT_TRUE(proc_SaveDbOrderSearch(answer, TOrderSave::ReplaceAll, [&] {
    // The order is pushed once the first slice is written.
    return ++asked == 1 ? TArgOfInteger() : TArgOfInteger{pushed};
  }));
  // Two and a half slices make three writes, each with its own question. The bound leaves room for
  // a further question before the final removal.
  EXPECT_GE(asked, 3);
  // Order 5 has the answer's status, the pushed one its cached status, and the one the answer
  // lacks has no row.
  EXPECT_EQ(rows(QStringLiteral("select no || '|' || process_status_code from t_order where no in (5, %1, %2) "
                                "order by no")
                     .arg(pushed)
                     .arg(gone)),
            (QStringList{"5|SO", QStringLiteral("%1|DA").arg(pushed)}));
  // The kept order is one of those answered, so the total is exactly the answer's size once the
  // absent one is gone.
  EXPECT_EQ(countOf("t_order"), answered);
  EXPECT_EQ(rows(QStringLiteral("select count(*) from t_order_item where order_no = %1").arg(gone)), QStringList{"0"});

  exec("create trigger refuse_item before insert on t_order_item when new.name = 'refused' "
       "begin select raise(abort, 'refused item'); end");
  TOrderSummaries next;
  // Starts above the highest number of the first answer, so old and new rows can be counted by
  // number range.
  const qint32 first = 3 * slice;
  for (qint32 no = first; no < first + answered; ++no) next << order(no, "SO");
  // Used as an index here and not as an order number. At one and a half slices it falls in the
  // second slice, and the order there is numbered first + pushed.
  next[pushed].items.append(item(99999, next[pushed].no, "refused"));  // in the second slice
  EXPECT_FALSE(proc_SaveDbOrderSearch(next, TOrderSave::ReplaceAll));
  // The first slice is in; nothing of the one that failed; the old rows stay.
  EXPECT_EQ(count("no", first, first + slice - 1), QStringList{QString::number(slice)});
  // The range covers the third slice too, which had nothing wrong with it. The write stops at the
  // failure and does not skip ahead.
  EXPECT_EQ(count("no", first + slice, first + answered - 1), QStringList{"0"});
  // Removal of orders the answer lacks waits for the last slice, so a write that ends early
  // removes nothing.
  EXPECT_EQ(count("no", 1, answered), QStringList{QString::number(answered)});
}

TEST_F(OrderCacheTest, PushWriterStoresEachStatementByItself) {
  exec("create trigger refuse_log before insert on t_card_log when new.tran_no = 'refused' "
       "begin select raise(abort, 'refused log'); end");
  TOrderDetailDto pushed = detailOf(order(7));
  // The refused log comes first, so finding 72 in the table shows that the writer went on after
  // the failure.
  pushed.cardLogs = {cardLog(71, 7, QStringLiteral("refused")), cardLog(72, 7, QStringLiteral("T72"))};
  // False means that at least one statement failed, not that nothing was stored: the order, both
  // items and the second log are in.
  EXPECT_FALSE(proc_SaveDbOrder(pushed));
  EXPECT_EQ(countOf("t_order"), 1);
  EXPECT_EQ(countOf("t_order_item"), 2);
  EXPECT_EQ(rows("select no from t_card_log"), QStringList{"72"});
}

TEST_F(OrderCacheTest, DelayPushMovesTheDelayedTimeOnlyForKnownOrders) {
  ASSERT_TRUE(proc_SaveDbOrderSearch({order(7), order(8)}));
  TOrderDelays delays;
  // Reads the delays into the list and moves the cached times in the same call. Besides the known
  // order 7, the entries cover an unknown order, an empty time and order number 0.
  proc_GetOrdersDelay(ApiUtils::jParseObject(R"({"orders":[
      {"no":7,"pickupDelayDt":"2026-03-14 12:40:00","delayReasonCode":"COOK"},
      {"no":9,"pickupDelayDt":"2026-03-14 12:45:00"},
      {"no":8,"pickupDelayDt":""},
      {"no":0,"pickupDelayDt":"2026-03-14 12:50:00"}]})"),
                      delays);
  // The list holds the four entries as received, including those that changed nothing in the
  // cache.
  ASSERT_EQ(delays.size(), 4);
  EXPECT_EQ(delays[0].delayReasonCode, "COOK");
  // Order 7's former 12:30 moves to the earlier-time column and 12:40 takes its place. The empty
  // time leaves order 8 as it was, without an earlier time.
  EXPECT_EQ(rows("select no, pickup_delay_pre_dt, pickup_delay_dt from t_order order by no"),
            (QStringList{"7|2026-03-14 12:30:00|2026-03-14 12:40:00", "8||2026-03-14 12:30:00"}));
  // Numbers 9 and 0 create no rows.
  EXPECT_EQ(countOf("t_order"), 2);

  proc_GetOrdersDelay(ApiUtils::jParseObject(R"({"orders":[{"no":7,"pickupDelayDt":"2026-03-14 12:55:00"}]})"), delays);
  // The earlier time is the one last stored, 12:40, and not the order's first delay.
  EXPECT_EQ(rows("select pickup_delay_pre_dt, pickup_delay_dt from t_order where no = 7"),
            QStringList{"2026-03-14 12:40:00|2026-03-14 12:55:00"});

  // A missing body does nothing.
  proc_GetOrdersDelay(ApiUtils::JsonObject(), delays);
  // Still the one entry of the call before, so that call replaced the list of four and a missing
  // body does not clear it.
  EXPECT_EQ(delays.size(), 1);
}

TEST_F(OrderCacheTest, RiderOrdersAtTheEdgesOfTheBusinessDay) {
  // The orders sit right on the limits. The window spans two days and includes both ends, which is
  // why order 1 at its first second and order 6 at its last are found.
  ASSERT_TRUE(proc_SaveDbOrderSearch({
      order(1, "DA", 21, "2026-03-12 06:00:00"),  // only in the window before 06:00
      order(2, "DC", 21, "2026-03-13 12:00:00"),  // in both
      order(3, "DA", 21, "2026-03-14 07:00:00"),  // only in the window from 06:00
      order(4, "DD", 21, "2026-03-13 12:00:00"),  // done: not listed
      order(5, "DB", 22, "2026-03-13 12:00:00"),  // another rider
      order(6, "DP", 21, "2026-03-15 06:00:00"),  // the window's last second from 06:00
  }));
  struct Row {
    QTime now;
    QString from, to;
    QStringList orders;
  } table[] = {
      {QTime(5, 59, 59), "2026-03-12 06:00:00", "2026-03-14 06:00:00", {"1", "2"}},
      {QTime(6, 0, 0), "2026-03-13 06:00:00", "2026-03-15 06:00:00", {"2", "3", "6"}},
  };
  for (const Row& row : table) {
    Clock::freezeAt(QDateTime(QDate(2026, 3, 14), row.now));
    // The window turns over at 06:00:00 exactly; a second earlier it still starts and ends one day
    // before.
    EXPECT_EQ(func_RiderOrderWindow(), qMakePair(row.from, row.to));
    TOrderSearchRequest request;
    request.body.staffNo = 21;
    request.body.searchFromDt = QStringLiteral("2026-03-13 06:00:00");  // one date empty: the rider window
    TOrderSearchResponse response;
    // A marker value: reading from the cache must leave the header as the caller had it.
    response.header.resultCode = QStringLiteral("kept");
    proc_GetDbOrderSearch(request, response);
    EXPECT_EQ(response.header.resultCode, "kept");
    EXPECT_EQ(response.body.total, row.orders.size());
    EXPECT_EQ(response.body.pages, 1);
    QStringList numbers;
    for (const TOrderSummaryDto& o : response.body.list) numbers << QString::number(o.no);
    // Compares the sequence too, so the orders must come in ascending number.
    EXPECT_EQ(numbers, row.orders) << row.now.toString().toStdString();
    for (const TOrderSummaryDto& o : response.body.list) {
      // Order 2 is found by its stored rider 21 and then handed out with the rider's fields
      // emptied. The blanking affects what is returned, not the search.
      const bool shown = o.processStatusCode != QLatin1String("DC");
      EXPECT_EQ(o.staffNo, shown ? 21 : 0) << o.no;
      EXPECT_EQ(o.staffCompanyNo, shown ? 300 : 0) << o.no;
      EXPECT_EQ(o.staffName, shown ? QStringLiteral("김배달") : QString()) << o.no;
      EXPECT_EQ(o.staffCellNo, shown ? QStringLiteral("01022220021") : QString()) << o.no;
    }
  }

  // The request's own window.
  TOrderSearchRequest request;
  request.body.staffNo = 21;
  // The clock still stands at 06:00:00, whose rider window starts on 13 March. Finding order 1 of
  // 12 March shows that the two given dates are used instead.
  request.body.searchFromDt = QStringLiteral("2026-03-12 00:00:00");
  request.body.searchToDt = QStringLiteral("2026-03-12 23:59:59");
  TOrderSearchResponse response;
  proc_GetDbOrderSearch(request, response);
  ASSERT_EQ(response.body.list.size(), 1);
  const TOrderSummaryDto& o = response.body.list[0];
  EXPECT_EQ(o.no, 1);
  // The shown address keeps just the last part of the three stored in the full one.
  EXPECT_EQ(o.viewPickupAddress, "역삼동");
  EXPECT_EQ(o.viewDeliveryAddress, "도곡동");
  // The display name is built on reading and is not a stored value. The whole markup is compared,
  // so changing a colour, a size or the order of the marks breaks this line.
  EXPECT_EQ(o.viewPickupName, R"(<p align="top"><font bgcolor="#ae9ef2" size="11">카</font>.)"
                              R"(<font bgcolor="#ea5135" size="11">쿠</font>.)"
                              R"(<font bgcolor="#37bc9b" size="11">퀵</font>.역삼분식</p>)");
  // The stored text "C,N" is split back into the list it was written from.
  EXPECT_EQ(o.requestPaymentCodes, (TArgOfString{"C", "N"}));
  EXPECT_TRUE(o.shareYn);
  EXPECT_TRUE(o.couponRecovery);
  EXPECT_FALSE(o.testYn);
  EXPECT_DOUBLE_EQ(o.amountCountFee, 77);
  EXPECT_EQ(o.distanceKind, "");  // never written
}

TEST_F(OrderCacheTest, OneOrderReadBackWithItsRiderOnlyInRiderStatuses) {
  TOrderSummaryDto done = order(7, "DD");
  // Marks the order as completed, which decides whether the read fills in the complete payment
  // codes.
  done.completeStatusCode = QStringLiteral("Y");
  ASSERT_TRUE(proc_SaveDbOrderSearch({done, order(8, "SO")}));

  TOrderDetailDto d;
  proc_GetDbOrderDetail(7, d);
  EXPECT_EQ(d.no, 7);
  EXPECT_EQ(d.staffNo, 21);
  EXPECT_EQ(d.completePaymentCodes, (TArgOfString{"C", "N"}));  // a completed order's request codes
  EXPECT_EQ(d.pickupTelNo, "0255551001");
  EXPECT_EQ(d.pickupDelayDt, "2026-03-14 12:30:00");
  EXPECT_DOUBLE_EQ(d.partnerDeliveryFee, 500.5);
  EXPECT_TRUE(d.items.isEmpty());  // lines are not read back

  TOrderDetailDto waiting;
  proc_GetDbOrderDetail(8, waiting);
  // In status "SO" the rider's number, name and phone are blanked although rider 21 is stored with
  // the order.
  EXPECT_EQ(waiting.staffNo, 0);
  EXPECT_EQ(waiting.staffName, "");
  EXPECT_EQ(waiting.staffCellNo, "");
  // Unlike the list read, which sets the company to 0 together with the rider's other fields.
  EXPECT_EQ(waiting.staffCompanyNo, 300);  // kept by the detail read
  EXPECT_TRUE(waiting.completePaymentCodes.isEmpty());

  TOrderDetailDto none;
  // A marker to show that neither the unknown number nor 0 touches the caller's object.
  none.saleNo = QStringLiteral("kept");
  proc_GetDbOrderDetail(99, none);
  proc_GetDbOrderDetail(0, none);
  EXPECT_EQ(none.saleNo, "kept");
  // An order that is not found is no error, so neither lookup writes to the log.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

}  // namespace
