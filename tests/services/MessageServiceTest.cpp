// The message service against the stand-in and a temporary cache: phrase
// requests and their local copy, sends to one receiver kind, the log search
// and the log reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ServiceTestSupport.h"
#include "core/Clock.h"
#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/MessageService.h"

using namespace MessageService;
using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

class MessageServiceTest : public StandInCacheFixture {
 protected:
  // A frozen clock is shared by the whole process. It is released here and not in the test, so
  // that a test that stops early at an ASSERT cannot pass its frozen time on.
  void TearDown() override {
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }

  // The local phrases of a type and kind as "no:text", by number.
  static QStringList phrases(const QString& type, const QString& kind) {
    using namespace CacheWriter;
    // A read that fails gives a marker entry instead of an empty list, so it cannot pass for a
    // kind without phrases.
    const auto t = DataUtils::func_DbSelect(
        func_Select(settingTable, {"key_03", "value_01"}, TWhere().equals("key_01", type).equals("key_02", kind)));
    if (!t) return {QStringLiteral("<no table>")};
    // key_03 is text, so the numbers are converted before sorting: as text "10" would come before
    // "9".
    QList<QPair<int, QString>> rows;
    for (t->first(); !t->eof(); t->next()) rows.append({t->asString("key_03").toInt(), t->asString("value_01")});
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (const auto& r : rows) out << QString::number(r.first) + ":" + r.second;
    return out;
  }
  // Each entry is "no:text" and needs exactly one colon. Without one parts[1] does not exist, and
  // with a second one the rest of the text is lost.
  static void storePhrases(const QString& type, const QString& kind, const QStringList& noText) {
    for (const QString& entry : noText) {
      const QStringList parts = entry.split(':');
      ASSERT_TRUE(CacheWriter::func_SaveSetting({type, kind, parts[0], {parts[1]}}));
    }
  }

  // Number 0 stands for a phrase that the server has not numbered yet. The owner numbers stay
  // unset, because the owner belongs to the request around the phrases.
  static TCustomMessage phrase(qint32 no, const QString& text) {
    TCustomMessage m;
    m.typeCode = QStringLiteral("D");
    m.kindCode = QStringLiteral("CS");
    m.no = no;
    m.message = text;
    return m;
  }
  // The owner is company 5. A test for a missing owner has to set companyNo back to 0 itself.
  static TMessagesEditRequest editOf(const TCustomMessages& messages) {
    TMessagesEditRequest request;
    request.body.companyNo = 5;
    request.body.typeCode = QStringLiteral("D");
    request.body.kindCode = QStringLiteral("CS");
    request.body.messages = messages;
    return request;
  }
};

// ---------------------------------------------------------------------------
// Canned phrases

TEST_F(MessageServiceTest, PhraseRequestsSendOneOwnerKeyAndTheKindNeverTheType) {
  server_.answerAlways("MESSAGES_INFO_REQUEST", Answer::ok(Body::object(R"({"messages":[]})")));
  struct Case {
    qint32 companyNo, staffNo, shopNo;
    const char* kind;
    const char* sent;
  };
  // The first owner number that is not 0 wins, in the order company, staff, shop: {5, 7, 9} sends
  // only companyNo 5, and {0, 7, 9} only staffNo 7.
  const Case cases[] = {
      {5, 7, 9, "CF", R"({"companyNo":5,"kindCode":"CF"})"},
      {0, 7, 9, "CS", R"({"staffNo":7,"kindCode":"CS"})"},
      {0, 0, 9, "MM", R"({"shopNo":9,"kindCode":"MM"})"},
  };
  for (const Case& c : cases) {
    // The log is emptied before each call, so sentBody reads this call's request and not one of an
    // earlier case.
    server_.clearReceived();
    TCustomMessage ask;
    ask.companyNo = c.companyNo;
    ask.staffNo = c.staffNo;
    ask.shopNo = c.shopNo;
    // The type is filled in both requests although no expected body has it: it only keys the local
    // rows.
    ask.typeCode = QStringLiteral("D");
    ask.kindCode = QString::fromUtf8(c.kind);
    TCustomMessages list;
    proc_GetMessages(ask, list);
    EXPECT_EQ(sentBody("MESSAGES_INFO_REQUEST"), c.sent) << "proc_GetMessages " << c.sent;

    server_.clearReceived();
    TMessagesInfoRequest info;
    // Here the kind comes before the type; both are strings, so a swap would compile and send "D"
    // as the kind.
    info.body = {c.companyNo, c.staffNo, c.shopNo, ask.kindCode, QStringLiteral("D")};
    TMessagesInfoResponse response;
    proc_GetRestMessagesInfo(info, response);
    EXPECT_EQ(sentBody("MESSAGES_INFO_REQUEST"), c.sent) << "proc_GetRestMessagesInfo " << c.sent;
  }
  // The last request left in the log is the shop case. The shape shows that the number travels as
  // a JSON number and not as text.
  EXPECT_EQ(server_.received("MESSAGES_INFO_REQUEST").at(0).body().shape(), "{shopNo:number,kindCode:string}");
}

TEST_F(MessageServiceTest, PhrasesOfOneKindAreReadOnSuccessOnly) {
  // Scripted answers are used up in the order they were added, so the first call gets the two
  // phrases and the second the refusal.
  server_.script("MESSAGES_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"companyNo":5,"kindCode":"CF","messages":[)"
                                         R"({"no":3,"kindCode":"CF","message":"곧 도착합니다"},)"
                                         R"({"no":8,"kindCode":"CF","message":"kim's 'quote'"}]})")));
  // The refusal brings an empty list along. Code that read the body without looking at the result
  // code would empty the caller's list.
  server_.script("MESSAGES_INFO_REQUEST", Answer::fail("1001", "권한이 없습니다.", Body::object(R"({"messages":[]})")));
  TCustomMessage ask;
  ask.companyNo = 5;
  ask.kindCode = QStringLiteral("CF");
  TCustomMessages list;
  proc_GetMessages(ask, list);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].no, 3);
  EXPECT_EQ(list[0].kindCode, "CF");
  EXPECT_EQ(list[0].message, "곧 도착합니다");
  EXPECT_EQ(list[1].message, "kim's 'quote'");

  // A refusal keeps the list.
  proc_GetMessages(ask, list);
  EXPECT_EQ(list.size(), 2);
  EXPECT_EQ(server_.receivedCount("MESSAGES_INFO_REQUEST"), 2u);
}

TEST_F(MessageServiceTest, GuardsSendNothingAndLeaveTheResultCodeEmpty) {
  // proc_GetMessages without an owner number or without a kind.
  TCustomMessages list{phrase(1, QStringLiteral("kept"))};
  // Each of the two requests lacks just one thing, the owner here and the kind below, so both
  // guards are tested on their own.
  TCustomMessage noOwner;
  noOwner.kindCode = QStringLiteral("CF");
  proc_GetMessages(noOwner, list);
  TCustomMessage noKind;
  noKind.companyNo = 5;
  proc_GetMessages(noKind, list);
  EXPECT_EQ(list.size(), 1);

  // Saving without an owner: the type and kind are taken, nothing else.
  TMessagesEditRequest edit = editOf({phrase(0, QStringLiteral("new"))});
  edit.body.companyNo = 0;
  TMessagesEditResponse edited;
  proc_SaveRestMessagesEdit(edit, edited);
  // An empty result code tells the caller that nothing was sent; a refusal by the server would
  // have a code such as "1001".
  EXPECT_EQ(edited.header.resultCode, "");
  EXPECT_EQ(edited.body.typeCode, "D");
  EXPECT_EQ(edited.body.kindCode, "CS");

  // Removing phrase 0.
  TMessageRemoveRequest remove;
  // A phrase numbered 0 is unknown to the server, so there is nothing to remove there.
  remove.body = phrase(0, QStringLiteral("unsaved"));
  TMessageRemoveResponse removed;
  proc_SaveRestMessageRemove(remove, removed);
  EXPECT_EQ(removed.header.resultCode, "");
  EXPECT_EQ(removed.header.serviceCode, "");

  // A log search without a search kind.
  TMessageLogPacketDto found;
  found.body.list.append(TMessageLogDto{});
  // A default search has no kind. The entry already in the list has to survive the call.
  proc_GetRestMessageLogSearch(TMessagesSearchDto{}, found);
  EXPECT_EQ(found.header.resultCode, "");
  EXPECT_EQ(found.body.list.size(), 1);

  // Asked once at the end, this covers all the guards above.
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(MessageServiceTest, PhraseInfoWithoutOwnerIsStillSentAndKeepsTheRequestWhenNoAnswerComes) {
  // Points the service at a port where no server answers, so the request is made but brings back
  // neither a header nor a body.
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  TMessagesInfoRequest request;
  request.body.typeCode = QStringLiteral("D");
  request.body.kindCode = QStringLiteral("CS");
  TMessagesInfoResponse response;
  proc_GetRestMessagesInfo(request, response);
  // The service code is set while the result code is empty: that marks a request without an
  // answer. A call stopped by a guard leaves both empty.
  EXPECT_EQ(response.header.serviceCode, "MESSAGES_INFO_RESPONSE");
  EXPECT_EQ(response.header.resultCode, "");
  // The codes come from the request, so the caller still knows which phrases it had asked for.
  EXPECT_EQ(response.body.typeCode, "D");
  EXPECT_EQ(response.body.kindCode, "CS");
  EXPECT_EQ(ServiceTest::errorLog().count(QStringLiteral("MessageService.proc_GetRestMessagesInfo:")), 1);

  // Against the server: sent with the kind alone ("" when empty).
  ServiceTest::useServer(QStringLiteral("http://") + QString::fromStdString(server_.host()), server_.restHttpPort());
  server_.answerAlways("MESSAGES_INFO_REQUEST", Answer::ok(Body::object(R"({"messages":[]})")));
  // proc_GetMessages would stop at the missing owner; this method sends the request anyway and
  // leaves the owner key out.
  proc_GetRestMessagesInfo(request, response);
  request.body.kindCode.clear();
  proc_GetRestMessagesInfo(request, response);
  EXPECT_EQ(sentBody("MESSAGES_INFO_REQUEST", 0), R"({"kindCode":"CS"})");
  // An empty kind is sent as "" and not left out, unlike an owner number of 0.
  EXPECT_EQ(sentBody("MESSAGES_INFO_REQUEST", 1), R"({"kindCode":""})");
}

TEST_F(MessageServiceTest, PhraseInfoTakesTheRequestsCodesOnlyWhenPhrasesCame) {
  // The reply names no company and no type, so the values checked below can only come from the
  // request.
  server_.script("MESSAGES_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"messages":[{"no":4,"kindCode":"FF","message":"공지"}]})")));
  server_.script("MESSAGES_INFO_REQUEST", Answer::ok(Body::object(R"({"messages":[]})")));
  TMessagesInfoRequest request;
  request.body = {5, 0, 0, QStringLiteral("FF"), QStringLiteral("D")};

  TMessagesInfoResponse some;
  proc_GetRestMessagesInfo(request, some);
  EXPECT_EQ(some.header.resultCode, "0000");
  ASSERT_EQ(some.body.messages.size(), 1);
  EXPECT_EQ(some.body.messages[0].no, 4);
  EXPECT_EQ(some.body.messages[0].message, "공지");
  EXPECT_EQ(some.body.companyNo, 5);
  EXPECT_EQ(some.body.typeCode, "D");
  EXPECT_EQ(some.body.kindCode, "FF");

  // A fresh response, so that nothing of the first call can be taken for a result of the second.
  TMessagesInfoResponse none;
  proc_GetRestMessagesInfo(request, none);
  EXPECT_EQ(none.header.resultCode, "0000");
  EXPECT_TRUE(none.body.messages.isEmpty());
  // With no phrases the body stays as the server sent it, and a caller cannot read the owner or
  // kind from it.
  EXPECT_EQ(none.body.companyNo, 0);
  EXPECT_EQ(none.body.kindCode, "");
}

TEST_F(MessageServiceTest, SaveSendsThePhrasesWithATextAndReplacesExactlyTheKindsRows) {
  // Number 3 is stored under three keys. Only the rows of type "D" and kind "CS" may change, so
  // the other two show whether the delete is narrow enough.
  storePhrases("D", "CS", {"3:old three", "4:removed on the server"});
  storePhrases("D", "CF", {"3:rider phrase"});
  storePhrases("E", "CS", {"3:other type"});
  // Of the four phrases in the reply two can be stored. The one numbered 0 has no key of its own
  // and number 10 has no text, so both stay out of the cache.
  server_.script("MESSAGES_EDIT_REQUEST",
                 Answer::ok(Body::object(R"({"companyNo":5,"kindCode":"CS","messages":[)"
                                         R"({"no":3,"kindCode":"CS","message":"new three"},)"
                                         R"({"no":9,"kindCode":"CS","message":"kim's; drop table t_local_setting"},)"
                                         R"({"no":0,"kindCode":"CS","message":"no number"},)"
                                         R"({"no":10,"kindCode":"CS","message":""}]})")));

  TMessagesEditResponse response;
  // Phrase 4 has no text and is dropped before sending, so three phrases go in and two go out.
  // Each is sent with its number and message only.
  proc_SaveRestMessagesEdit(editOf({phrase(3, QStringLiteral("new three")), phrase(4, QString()),
                                    phrase(0, QStringLiteral("kim's; drop table t_local_setting"))}),
                            response);
  EXPECT_EQ(sentBody("MESSAGES_EDIT_REQUEST"),
            R"({"companyNo":5,"kindCode":"CS","messages":[{"no":3,"message":"new three"},)"
            R"({"no":0,"message":"kim's; drop table t_local_setting"}]})");
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.typeCode, "D");
  EXPECT_EQ(response.body.kindCode, "CS");
  // The response keeps all four phrases of the reply; the filter applies to the local rows alone.
  ASSERT_EQ(response.body.messages.size(), 4);
  EXPECT_EQ(response.body.messages[1].no, 9);

  // Row 3 has the new text, row 4 is gone because the reply no longer has it, and row 9 is new.
  // Its quote and SQL words come back unchanged, as they are stored as data.
  EXPECT_EQ(phrases("D", "CS"), (QStringList{"3:new three", "9:kim's; drop table t_local_setting"}));
  EXPECT_EQ(phrases("D", "CF"), (QStringList{"3:rider phrase"}));
  EXPECT_EQ(phrases("E", "CS"), (QStringList{"3:other type"}));
}

TEST_F(MessageServiceTest, SaveWithAllTextsEmptySendsNothingAndKeepsTheRows) {
  storePhrases("D", "CS", {"3:kept"});
  TMessagesEditResponse response;
  // Two phrases without a text and, below, a list without phrases come to the same: nothing is
  // left to send. Neither may be taken as a wish to delete the kind's rows.
  proc_SaveRestMessagesEdit(editOf({phrase(3, QString()), phrase(0, QString())}), response);
  proc_SaveRestMessagesEdit(editOf({}), response);
  EXPECT_TRUE(server_.receivedAll().empty());
  EXPECT_EQ(response.header.resultCode, "");
  EXPECT_EQ(phrases("D", "CS"), (QStringList{"3:kept"}));
}

TEST_F(MessageServiceTest, SaveKeepsTheLocalPhrasesWhenTheServerRefusesOrTheRewriteFails) {
  storePhrases("D", "CS", {"3:kept", "4:kept too"});
  const TMessagesEditRequest request = editOf({phrase(3, QStringLiteral("changed"))});

  // The refusal holds an empty phrase list. Storing it would wipe both local rows, so the result
  // code has to be checked before the rewrite.
  server_.script("MESSAGES_EDIT_REQUEST", Answer::fail("1001", "권한이 없습니다.", Body::object(R"({"messages":[]})")));
  TMessagesEditResponse refused;
  proc_SaveRestMessagesEdit(request, refused);
  EXPECT_EQ(refused.header.resultCode, "1001");
  EXPECT_EQ(phrases("D", "CS"), (QStringList{"3:kept", "4:kept too"}));

  // "0000" without a body says nothing of the phrases.
  server_.script("MESSAGES_EDIT_REQUEST", Answer::ok(Body::absent()));
  TMessagesEditResponse bodiless;
  proc_SaveRestMessagesEdit(request, bodiless);
  EXPECT_EQ(bodiless.header.resultCode, "0000");
  EXPECT_EQ(phrases("D", "CS"), (QStringList{"3:kept", "4:kept too"}));

  // An insert that fails rolls the delete back with it.
  TDbStatement trigger;
  // Makes the database itself refuse one certain text, so the rewrite can be stopped halfway
  // without touching the service.
  trigger.sql = QStringLiteral(
      "create trigger refuse_phrase before insert on t_local_setting when new.value_01 = 'refused' "
      "begin select raise(abort, 'refused'); end");
  exec(trigger);
  // Phrase 3 can be inserted and phrase 5 cannot. Without a transaction the cache would be left
  // with "3:changed" alone, and row 4 would be lost.
  server_.script("MESSAGES_EDIT_REQUEST",
                 Answer::ok(Body::object(R"({"messages":[{"no":3,"message":"changed"},{"no":5,"message":"refused"}]})")));
  TMessagesEditResponse failed;
  proc_SaveRestMessagesEdit(request, failed);
  // The server did save, so its result code stays "0000". The local failure shows only in the
  // error log.
  EXPECT_EQ(failed.header.resultCode, "0000");
  EXPECT_TRUE(ServiceTest::errorLog().contains(QStringLiteral("refused"))) << ServiceTest::errorLog().toStdString();
  EXPECT_EQ(phrases("D", "CS"), (QStringList{"3:kept", "4:kept too"}));
}

TEST_F(MessageServiceTest, RemoveSendsTheNumberAndDeletesOneLocalRow) {
  // Number 4 exists in both kinds, so a delete by number alone would also take the row of kind
  // "CF".
  storePhrases("D", "CS", {"3:stays", "4:goes"});
  storePhrases("D", "CF", {"4:other kind"});
  // The reply names the type "X", which the response must not take over: the type comes from the
  // request, as it does for a save.
  server_.script("MESSAGE_REMOVE_REQUEST",
                 Answer::ok(Body::object(R"({"no":4,"kindCode":"CS","message":"goes","typeCode":"X"})")));
  TMessageRemoveRequest request;
  request.body = phrase(4, QStringLiteral("goes"));
  TMessageRemoveResponse response;
  proc_SaveRestMessageRemove(request, response);
  // The number is enough for the server; type and kind serve only to find the local row.
  EXPECT_EQ(sentBody("MESSAGE_REMOVE_REQUEST"), R"({"no":4})");
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.typeCode, "D");
  EXPECT_EQ(response.body.no, 4);
  EXPECT_EQ(response.body.kindCode, "CS");
  EXPECT_EQ(response.body.message, "goes");
  EXPECT_EQ(phrases("D", "CS"), (QStringList{"3:stays"}));
  EXPECT_EQ(phrases("D", "CF"), (QStringList{"4:other kind"}));
}

// ---------------------------------------------------------------------------
// Sends

TEST_F(MessageServiceTest, SendGoesToTheFirstReceiverListOnlyAndNotesTheOthers) {
  // An empty array is a valid answer here, as the test is about the request and not the reply.
  server_.answerAlways("MESSAGE_SEND_REQUEST", Answer::ok(Body::array("[]")));
  struct Case {
    const char* what;
    std::function<void(TMessageSend&)> fill;
    const char* sent;
    const char* note;  // the lists left out, "" for none
  };
  // The lists are tried in a fixed order and the first filled one is sent alone. With companies
  // {1, 2} and rider {7} only companyNos goes out, and the note names deliverNos as left out.
  const Case cases[] = {
      {"companies and riders: companies only",
       [](TMessageSend& s) {
         s.companyNos = {1, 2};
         s.deliverNos = {7};
       },
       R"({"companyNos":[1,2],"message":"안녕하세요"})", "left out: deliverNos"},
      {"riders", [](TMessageSend& s) { s.deliverNos = {7, 8}; }, R"({"deliverNos":[7,8],"message":"안녕하세요"})", ""},
      {"shops before the company's riders and managers",
       [](TMessageSend& s) {
         s.shopNos = {30};
         s.staffCompanyNos = {5};
         s.managerCompanyNos = {5};
       },
       R"({"shopNos":[30],"message":"안녕하세요"})", "left out: staffCompanyNos, managerCompanyNos"},
      {"the company's riders", [](TMessageSend& s) { s.staffCompanyNos = {5}; },
       R"({"staffCompanyNos":[5],"message":"안녕하세요"})", ""},
      {"managers", [](TMessageSend& s) { s.managerCompanyNos = {5}; },
       R"({"managerCompanyNos":[5],"message":"안녕하세요"})", ""},
  };
  for (const Case& c : cases) {
    server_.clearReceived();
    // The note log grows over the whole test. Its length before the call is kept, so that the
    // mid() below cuts out just what this case added.
    const QString notesBefore = ServiceTest::noteLog();
    TMessageSend send;
    c.fill(send);
    send.message = QStringLiteral("안녕하세요");
    TMessagePacketDto packet;
    proc_SaveRestMessageSend(send, packet);
    EXPECT_EQ(sentBody("MESSAGE_SEND_REQUEST"), c.sent) << c.what;
    EXPECT_EQ(packet.header.resultCode, "0000") << c.what;

    // The other overload sends the same body.
    TMessageSendRequest request;
    request.body = send;
    TMessageSendResponse response;
    proc_SaveRestMessageSend(request, response);
    // The log is not cleared between the two calls, so index 0 is the first overload's request and
    // index 1 the second's.
    EXPECT_EQ(sentBody("MESSAGE_SEND_REQUEST", 1), c.sent) << c.what;

    const QString notes = ServiceTest::noteLog().mid(notesBefore.size());
    if (*c.note) {
      // Two notes, since each overload writes its own.
      EXPECT_EQ(notes.count(QStringLiteral("MessageService.proc_SaveRestMessageSend:")), 2) << c.what;
      EXPECT_TRUE(notes.contains(QString::fromUtf8(c.note))) << c.what << ": " << notes.toStdString();
    } else {
      EXPECT_EQ(notes, "") << c.what;
    }
  }
  // The last case leaves the managers' request in the log. The receivers must go out as an array
  // of JSON numbers.
  EXPECT_EQ(server_.received("MESSAGE_SEND_REQUEST").at(0).body().shape(), "{managerCompanyNos:[number],message:string}");
}

TEST_F(MessageServiceTest, SendWithoutReceiversOrTextIsRefusedLocally) {
  TMessageSend noReceivers;
  noReceivers.message = QStringLiteral("안녕하세요");
  TMessageSend noText;
  noText.deliverNos = {7};
  // A send needs both a receiver and a text. Each case has only one of them, and both get the same
  // refusal with the same message.
  for (const TMessageSend& send : {noReceivers, noText}) {
    TMessagePacketDto packet;
    proc_SaveRestMessageSend(send, packet);
    // The service code stays empty because no request was made; the code "9999" is set by the
    // service itself. A caller can so treat it like any other refusal.
    EXPECT_EQ(packet.header.serviceCode, "");
    EXPECT_EQ(packet.header.resultCode, "9999");
    EXPECT_EQ(packet.header.resultMessage, "메세지 전송 회원이 없습니다.");

    TMessageSendRequest request;
    request.body = send;
    TMessageSendResponse response;
    proc_SaveRestMessageSend(request, response);
    EXPECT_EQ(response.header.serviceCode, "");
    EXPECT_EQ(response.header.resultCode, "9999");
    EXPECT_EQ(response.header.resultMessage, "메세지 전송 회원이 없습니다.");
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(MessageServiceTest, SendReplyArrayFillsTheLogList) {
  // The first entry has its names, message and date filled in. The second leaves them out and
  // gives its number fields distinct values instead.
  const std::string logged =
      R"([{"no":101,"fromCompanyNo":5,"fromManagerNo":12,"fromDeliverNo":0,"fromShopNo":0,"toCompanyNo":0,)"
      R"("toDeliverNo":7,"toShopNo":0,"toStaffCompanyNo":0,"toManagerCompanyNo":0,"fromName":"김관리",)"
      R"("toName":"이기사","message":"kim's 'message'","blockYn":false,"createdDt":"2026-03-09 10:15:00"},)"
      R"({"no":102,"fromCompanyNo":5,"fromManagerNo":12,"toDeliverNo":8,"toShopNo":30,"toStaffCompanyNo":6,)"
      R"("toManagerCompanyNo":4,"toCompanyNo":3,"fromDeliverNo":2,"fromShopNo":1,"blockYn":true}])";
  // Scripted twice, once for each overload, as a scripted answer serves one request.
  server_.script("MESSAGE_SEND_REQUEST", Answer::ok(Body::array(logged)));
  server_.script("MESSAGE_SEND_REQUEST", Answer::ok(Body::array(logged)));
  TMessageSend send;
  send.deliverNos = {7, 8};
  send.message = QStringLiteral("kim's 'message'");

  TMessagePacketDto packet;
  proc_SaveRestMessageSend(send, packet);
  TMessageSendRequest request;
  request.body = send;
  TMessageSendResponse response;
  proc_SaveRestMessageSend(request, response);

  // Both overloads have to fill the same kind of list with the same content, so one set of checks
  // runs over both.
  for (const TMessageList& list : {packet.body, response.body}) {
    ASSERT_EQ(list.size(), 2);
    const TMessageLogDto& a = list[0];
    EXPECT_EQ(a.no, 101);
    EXPECT_EQ(a.fromCompanyNo, 5);
    EXPECT_EQ(a.fromManagerNo, 12);
    EXPECT_EQ(a.toDeliverNo, 7);
    EXPECT_EQ(a.fromName, "김관리");
    EXPECT_EQ(a.toName, "이기사");
    EXPECT_EQ(a.message, "kim's 'message'");
    EXPECT_FALSE(a.blockYn);
    EXPECT_EQ(a.createdDt, "2026-03-09 10:15:00");
    const TMessageLogDto& b = list[1];
    // The seven numbers all differ, so a value read into the wrong field changes the result.
    // Comparing them as one vector shows the whole set when it fails.
    EXPECT_EQ(std::vector<qint32>({b.fromDeliverNo, b.fromShopNo, b.toCompanyNo, b.toDeliverNo, b.toShopNo,
                                   b.toStaffCompanyNo, b.toManagerCompanyNo}),
              std::vector<qint32>({2, 1, 3, 8, 30, 6, 4}));
    EXPECT_TRUE(b.blockYn);
    // A field missing from the reply reads as empty text.
    EXPECT_EQ(b.fromName, "");
  }

  // A refusal of the server keeps the list.
  server_.script("MESSAGE_SEND_REQUEST", Answer::fail("1001", "차단된 회원입니다.", Body::array("[]")));
  // The packet of the first send is used again: its header takes the refusal, while the two logged
  // messages in its body stay.
  proc_SaveRestMessageSend(send, packet);
  EXPECT_EQ(packet.header.resultCode, "1001");
  EXPECT_EQ(packet.header.resultMessage, "차단된 회원입니다.");
  EXPECT_EQ(packet.body.size(), 2);
}

// ---------------------------------------------------------------------------
// Log search

TEST_F(MessageServiceTest, LogSearchBodies) {
  // Empty dates are filled from the clock. Frozen at 23:30 on 9 March, the search runs from 06:00
  // that day to 06:00 on 10 March.
  Clock::freezeAt(QDateTime(QDate(2026, 3, 9), QTime(23, 30)));
  server_.answerAlways("MESSAGE_SEARCH_REQUEST", Answer::ok(Body::object(R"({"list":[]})")));
  struct Case {
    const char* what;
    std::function<void(TMessagesSearchDto&)> fill;
    const char* sent;
  };
  // The size is capped at 999, so 5000 goes out as 999, but 0 is sent as it is and so is page -1.
  // Empty names are left out of the body, while page and size are sent even when 0.
  const Case cases[] = {
      {"size 5000 asks for 999, empty dates from now", [](TMessagesSearchDto& s) { s.size = 5000; },
       R"({"page":0,"size":999,"searchKind":"DS","searchFromDt":"2026-03-09 06:00:00",)"
       R"("searchToDt":"2026-03-10 06:00:00","companyNo":5,"direction":"DESC"})"},
      {"size 0 stays 0, a page as given", [](TMessagesSearchDto& s) { s.page = -1; },
       R"({"page":-1,"size":0,"searchKind":"DS","searchFromDt":"2026-03-09 06:00:00",)"
       R"("searchToDt":"2026-03-10 06:00:00","companyNo":5,"direction":"DESC"})"},
      {"only a receiver name",
       [](TMessagesSearchDto& s) {
         s.size = 999;
         s.toName = QStringLiteral("이기사");
       },
       R"({"page":0,"size":999,"searchKind":"DS","searchFromDt":"2026-03-09 06:00:00",)"
       R"("searchToDt":"2026-03-10 06:00:00","companyNo":5,"toName":"이기사","direction":"DESC"})"},
      {"given dates and both names; order, lastNo, staff, shop and block never",
       [](TMessagesSearchDto& s) {
         s.size = 20;
         // Given dates are passed on unchanged, so the frozen clock plays no part in this case.
         s.searchFromDt = QStringLiteral("2026-03-01 06:00:00");
         s.searchToDt = QStringLiteral("2026-03-02 06:00:00");
         s.fromName = QStringLiteral("김관리");
         s.toName = QStringLiteral("이기사");
         // From here on the fields are filled only to show that they are missing from the expected
         // body.
         s.order = QStringLiteral("no");
         s.lastNo = 40;
         s.staffNo = 7;
         s.shopNo = 30;
         s.blockYn = QStringLiteral("Y");
       },
       R"({"page":0,"size":20,"searchKind":"DS","searchFromDt":"2026-03-01 06:00:00",)"
       R"("searchToDt":"2026-03-02 06:00:00","companyNo":5,"fromName":"김관리","toName":"이기사",)"
       R"("direction":"DESC"})"},
  };
  for (const Case& c : cases) {
    server_.clearReceived();
    TMessagesSearchDto search;
    // The common fields are set before fill runs, so a case can still override them.
    search.searchKind = QStringLiteral("DS");
    search.companyNo = 5;
    search.direction = QStringLiteral("DESC");
    c.fill(search);
    TMessageLogPacketDto found;
    proc_GetRestMessageLogSearch(search, found);
    EXPECT_EQ(sentBody("MESSAGE_SEARCH_REQUEST"), c.sent) << c.what;
  }
  // The last case has both names, so its request shows every key the search sends, with its type
  // and in order.
  EXPECT_EQ(server_.received("MESSAGE_SEARCH_REQUEST").at(0).body().shape(),
            "{page:number,size:number,searchKind:string,searchFromDt:string,searchToDt:string,companyNo:number,"
            "fromName:string,toName:string,direction:string}");
}

TEST_F(MessageServiceTest, LogSearchReadsTheListOnly) {
  server_.script("MESSAGE_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"total":40,"pages":2,"list":[)"
                                         R"({"no":9,"fromName":"매장","toName":"기사","message":"m1","blockYn":true},)"
                                         R"({"no":8,"message":"m2"}]})")));
  // The kind is all a search needs to be sent; there is no company and no date here.
  TMessagesSearchDto search;
  search.searchKind = QStringLiteral("FF");
  TMessageLogPacketDto found;
  proc_GetRestMessageLogSearch(search, found);
  EXPECT_EQ(found.header.resultCode, "0000");
  ASSERT_EQ(found.body.list.size(), 2);
  // The entries keep the order of the reply, and the second one, with only a number and a message,
  // is read as well.
  EXPECT_EQ(found.body.list[0].no, 9);
  EXPECT_EQ(found.body.list[0].fromName, "매장");
  EXPECT_TRUE(found.body.list[0].blockYn);
  EXPECT_EQ(found.body.list[1].message, "m2");
}

}  // namespace
