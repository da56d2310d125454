/*
 * Holds the SQL of the local cache and runs it in two updates, tables first and indexes second,
 * because dropping a table also drops the indexes on it. The mirror tables lose their rows on each
 * build, while the settings table keeps its own. Apart from that, the unit stores one callback
 * under a mutex, which another unit registers and which is meant to run after a build, when
 * t_local_setting exists. The build does not call it: the caller has to run the two in that order
 * and check the build's result in between.
 */
#include "localdb/DataSchemaService.h"

#include <exception>
#include <mutex>

#include "core/LogUtils.h"
#include "localdb/DataUtils.h"

namespace {

// clang-format off
const char* const kCompanyTable = R"sql(drop table if exists "t_company";
create table "t_company" (
  "no" INTEGER NOT NULL,                       -- 업체번호
  "quarter_no" INTEGER DEFAULT 0,              -- 사업본사번호
  "quarter_name" TEXT,                         -- 사업본사상호
  "branch_no" INTEGER DEFAULT 0,               -- 상위업체번호
  "branch_name" TEXT,                          -- 상위업체상호
  "child1_no" INTEGER DEFAULT 0,               -- Child1 번호
  "child1_name" TEXT,                          -- Child1 상호
  "child2_no" INTEGER DEFAULT 0,               -- Child2 번호
  "child2_name" TEXT,                          -- Child2 상호
  "child3_no" INTEGER DEFAULT 0,               -- Child3 번호
  "child3_name" TEXT,                          -- Child3 상호
  "child4_no" INTEGER DEFAULT 0,               -- Child4 번호
  "child4_name" TEXT,                          -- Child4 상호
  "boss_name" TEXT,                            -- 대표자명
  "name" TEXT,                                 -- 업체관리상호
  "business_name" TEXT,                        -- 사업자상호
  "registration_no" TEXT,                      -- 사업자번호
  "status_code" TEXT,                          -- 사용구분
  "kind_code" TEXT,                            -- 업체구분(H,Q,B,A)
  "tel_no" TEXT,                               -- 전화번호
  "cell_no" TEXT,                              -- 전화번호
  "address" TEXT,                              -- 주소
  "address_bunji" TEXT,                        -- 번지
  "address_detail" TEXT,                       -- 상세주소
  "address_street" TEXT,                       -- 도로명
  "address_building" TEXT,                     -- 건물번호
  "center_address" TEXT,                       -- 사무실 주소 주소
  "center_address_bunji" TEXT,                 -- 번지
  "center_address_detail" TEXT,                -- 상세주소
  "center_address_street" TEXT,                -- 도로명
  "center_address_building" TEXT,              -- 건물번호
  "deposit_children_yn" TEXT,                  -- 하위지사 예치금이동 권한
  "quarter_tax_yn" TEXT DEFAULT 'Y',           -- Y/N flag
  "deliver_assign_yn" TEXT DEFAULT 'Y',        -- 자율배정
  "expose_share_yn" TEXT DEFAULT 'N',          -- 공유구분
  "order_parent_fee" REAL DEFAULT 0,           -- 플랫폼 수수료
  "deliver_share_view_yn" TEXT DEFAULT 'N',    -- 직원 타지사에 보여주기
  "order_share_view_yn" TEXT DEFAULT 'N',      -- 콜 타지사에 보여주기
  "order_share_role_yn" TEXT DEFAULT 'N',      -- 콜 타지사에 모든 권한 주기
  "company_dispatch_deliver_confirm_yn" TEXT DEFAULT 'N', -- 직권배차 기사승인(Data Send)
  "rain_yn" TEXT DEFAULT 'N',                  -- 우천할증
  "snow_yn" TEXT DEFAULT 'N',                  -- 눈 할증
  "holiday_yn" TEXT DEFAULT 'N',               -- 휴일할증
  "reject_rain_yn" TEXT DEFAULT 'N',           -- 상습침수구역차단
  "reject_snow_yn" TEXT DEFAULT 'N',           -- 상습결빙구역차단
  "deliver_notice" TEXT,                       -- 배달원 공지사항
  "shop_notice" TEXT,                          -- 매장 공지사항
  "share_company_nos" TEXT,                    -- 공유업체번호
  "expose_share_partner_codes" TEXT,           -- 공유업체업무구분
  "share_companies" TEXT,                      -- 공유지사정보(번호,이름)
  "lng" REAL DEFAULT 0,                        -- 지사좌표 Lng
  "lat" REAL DEFAULT 0,                        -- 지사좌표 Lat
  "center_lng" REAL DEFAULT 0,                 -- 지사업무좌표 Lng
  "center_lat" REAL DEFAULT 0,                 -- 지사업무좌표 Lat
  "partner_codes" TEXT,                        -- 업체업무구분
  "bank_in_fee_free_price" REAL DEFAULT 0,     -- 지사가 입금수수료를 지불하는 최하 입금금액
  "total_price" REAL DEFAULT 0,                -- 예치금잔액
  "registration_verification_dt" TEXT,         -- 사업자번호 검증일자
  "tax_link_dt" TEXT,                          -- 세금연동 검증일시
  "tax_cert_expire_dt" TEXT,                   -- 인증서 만료일자
  "created_dt" TEXT,                           -- 등록일
  "modified_dt" TEXT,                          -- 수정일
  primary key ("no")
);)sql";

// The drop and the create travel in one string, so whatever executes it has to run the whole text
// and not just the first statement. The line breaks matter too: each "--" note ends at its line
// end, and joining the lines would turn the remaining columns into a comment. An insert must
// supply no and company_no, as both are NOT NULL without a default. The two insurance flags have
// no default either but may be null, so a test for 'N' does not find rows where they were left
// out.
const char* const kStaffTable = R"sql(drop table if exists "t_staff";
create table "t_staff" (
  "no" INTEGER NOT NULL,                       -- 직원번호
  "quarter_no" INTEGER DEFAULT 0,              -- 사업본사번호
  "quarter_name" TEXT,                         -- 사업본사상호
  "branch_no" INTEGER DEFAULT 0,               -- 상위업체번호
  "branch_name" TEXT,                          -- 상위업체상호
  "company_no" INTEGER NOT NULL,               -- 업체번호
  "company_name" TEXT,                         -- 업체관리상호
  "id" TEXT,                                   -- 아이디
  "boss_name" TEXT,                            -- 대표자명
  "jumin_name" TEXT,                           -- 원천정보
  "jumin_dt" TEXT,                             -- 원천정보등록일
  "name" TEXT,                                 -- 관리이름
  "business_name" TEXT,                        -- 실명
  "tel_no" TEXT,                               -- 전화번호
  "cell_no" TEXT,                              -- 휴대전화
  "address" TEXT,                              -- 주소
  "address_bunji" TEXT,                        -- 번지
  "address_detail" TEXT,                       -- 상세주소
  "address_street" TEXT,                       -- 도로명
  "address_building" TEXT,                     -- 건물번호
  "rest_yn" TEXT DEFAULT 'N',                  -- 휴식구분
  "lng" REAL DEFAULT 0,                        -- LNG
  "lat" REAL DEFAULT 0,                        -- LAT
  "status_code" TEXT NOT NULL DEFAULT 'Y',     -- 상태
  "roles" TEXT,                                -- 권한
  "contract_date" TEXT,                        -- 계약일
  "manage_fee_dates" TEXT,                     -- 관리비출금일
  "memo" TEXT,                                 -- 메모
  "group_no" INTEGER DEFAULT 0,                -- 지연그룹
  "group_name" TEXT,                           -- 지연그룹명
  "group_expose_delay_seconds" INTEGER DEFAULT 0, -- 지연시간
  "group_color" TEXT,                          -- 그룹색상
  "min_expose_shop_distance" INTEGER DEFAULT 0, -- 매장노출거리
  "max_deliver_assign" INTEGER DEFAULT 0,      -- 최대접수콜수
  "total_price" REAL DEFAULT 0,                -- 예치금잔액
  "ready_manage_price" REAL DEFAULT 0,         -- 미수관리비
  "ready_manage_tax" REAL DEFAULT 0,           -- 미수관리비 부가세
  "min_deposit_price" REAL DEFAULT 0,          -- 예치금최저잔액
  "manage_day_fee" REAL DEFAULT 0,             -- 일관리비
  "manage_base_fee" REAL DEFAULT 0,            -- 기본관리비
  "order_deliver_company_fee_unit" TEXT DEFAULT 'F', -- 지사수수료단위
  "order_deliver_company_fee" REAL DEFAULT 0,  -- 지사수수료
  "order_deliver_company_tax" REAL DEFAULT 0,  -- 대행료원천징수액
  "max_month_delivery_net_fee" REAL DEFAULT 0, -- 월 최대 배달료
  "employment_insurance_yn" TEXT,              -- 고용보험
  "industrial_insurance_yn" TEXT,              -- 산재보험
  "order_group_no" INTEGER DEFAULT 0,          -- 주문지역그룹
  "order_group_name" TEXT,                     -- 주문지역그룹명
  "connected_yn" TEXT NOT NULL DEFAULT 'N',    -- 접속구분
  "process_count" INTEGER DEFAULT 0,           -- 배정건수
  "day_complete_count" INTEGER DEFAULT 0,      -- 당일완료건수
  "last_accept_dt" TEXT,                       -- 마지막 접수시간
  "last_complete_dt" TEXT,                     -- 마지막 완료시간
  "last_connected_dt" TEXT,                    -- 마지막 접속일자
  "created_dt" TEXT,                           -- 생성일자
  "modified_dt" TEXT,                          -- 수정일자
  primary key ("no")
);)sql";

// Four columns are NOT NULL without a default: no, company_no, group_no and order_group_no. An
// insert that leaves out group_no is therefore refused here, while the same insert into t_staff
// would get 0, so the writers of the two tables can't share one column list blindly. The names
// beside the numbers, such as company_name beside company_no, are plain copies. Changing a name in
// t_company does not change them; the shop row has to be written again.
const char* const kShopTable = R"sql(drop table if exists "t_shop";
create table "t_shop" (
  "no" INTEGER NOT NULL,                       -- shop number
  "quarter_no" INTEGER DEFAULT 0,              -- 사업본사번호
  "quarter_name" TEXT,                         -- 사업본사상호
  "branch_no" INTEGER DEFAULT 0,               -- 상위업체번호
  "branch_name" TEXT,                          -- 상위업체상호
  "company_no" INTEGER NOT NULL,               -- 업체번호
  "company_name" TEXT,                         -- 업체관리상호
  "id" TEXT,                                   -- 아이디
  "boss_name" TEXT,                            -- 이름
  "name" TEXT,                                 -- 관리상호
  "business_name" TEXT,                        -- 사업자상호
  "business_class" TEXT,                       -- 업종
  "business_type" TEXT,                        -- 업태
  "contact_name" TEXT,                         -- 담당자이름
  "contact_tel_no" TEXT,                       -- 담당자연락처
  "email" TEXT,                                -- 담당자이메일
  "status_code" TEXT NOT NULL DEFAULT 'Y',     -- 상태
  "registration_no" TEXT,                      -- 사업자번호
  "registration_sub_no" TEXT,                  -- 종 사업자번호
  "tel_no" TEXT,                               -- 전화번호
  "cell_no" TEXT,                              -- 휴대전화
  "address" TEXT,                              -- 주소
  "address_bunji" TEXT,                        -- 번지
  "address_detail" TEXT,                       -- 상세주소
  "address_street" TEXT,                       -- 도로명
  "address_building" TEXT,                     -- 건물번호
  "total_price" REAL DEFAULT 0,                -- 예치금잔액
  "ready_manage_price" REAL DEFAULT 0,         -- 미수관리비
  "ready_manage_tax" REAL DEFAULT 0,           -- 미수관리비 부가세
  "order_block_yn" TEXT DEFAULT 'N',           -- 주문차단
  "message_block_yn" TEXT DEFAULT 'N',         -- 메세지차단
  "lng" REAL DEFAULT 0,                        -- LNG
  "lat" REAL DEFAULT 0,                        -- LAT
  "van_s_store_code" TEXT,                     -- 스마트로 Van Store Code
  "van_k_store_code" TEXT,                     -- KICC Van Store Code
  "van_i_store_code" TEXT,                     -- KIS Van Store Code
  "van_c_store_code" TEXT,                     -- NICE Van Store Code
  "van_n_store_code" TEXT,                     -- KSNET Van Store Code
  "option_values_owner_id" TEXT,               -- Van OwnerId
  "tax_yn" TEXT,                               -- taxYn
  "distance_kind" TEXT,                        -- distance fee scheme kind
  "manage_fee_date" INTEGER DEFAULT 0,         -- 관리비출금일
  "manage_type_code" TEXT,                     -- 관리비 방식 (D:일일관리비(Day), C:건당관리비(Call), A:누적관리비(Acc)
  "manage_base_fee" REAL DEFAULT 0,            -- 기본관리비
  "manage_day_fee" REAL DEFAULT 0,             -- 일관리비
  "contract_date" TEXT,                        -- 계약일
  "distance_no" INTEGER DEFAULT 0,             -- 거리요금제코드
  "distance_name" TEXT,                        -- 거리요금
  "manage_acc_no" INTEGER DEFAULT 0,           -- 누적관리비코드
  "manage_acc_name" TEXT,                      -- 누적관리비
  "manage_call_no" INTEGER DEFAULT 0,          -- 건당관리비코드
  "manage_call_name" TEXT,                     -- 건당관리비
  "setting_memo" TEXT,                         -- 매장관리메모
  "group_no" INTEGER NOT NULL,                 -- 지연그룹
  "group_name" TEXT,                           -- 지연그룹명
  "order_group_no" INTEGER NOT NULL,           -- 주문지역그룹
  "order_group_name" TEXT,                     -- 주문지역그룹명
  "day_order_count" INTEGER DEFAULT 0,         -- 당일요청
  "day_complete_count" INTEGER DEFAULT 0,      -- 당일완료건수
  "month_order_count" INTEGER DEFAULT 0,       -- 당월요청
  "month_complete_count" INTEGER DEFAULT 0,    -- 당월완료건수
  "connected_yn" TEXT NOT NULL DEFAULT 'N',    -- 접속구분
  "created_dt" TEXT,                           -- 등록일
  "modified_dt" TEXT,                          -- 수정일
  primary key ("no")
);)sql";

// An order carries copies of the company, shop and staff names, so a list of orders can be read
// without a join, and no foreign key ties it to the other tables. The fees from amount_fee to
// count_fee are NOT NULL without a default, so a writer must give each of them, zero included. The
// payment parts from advance_price to coupon_price fall back to 0 when left out, but an explicit
// null is still refused. The pickup coordinates are required, whereas delivery_lng and
// delivery_lat may be null, which a reader must tell apart from 0.
const char* const kOrderTable = R"sql(drop table if exists "t_order";
create table "t_order" (
  "no" INTEGER NOT NULL,                       -- 배달번호
  "quarter_no" INTEGER DEFAULT 0,              -- 사업본사번호
  "branch_no" INTEGER DEFAULT 0,               -- 지사번호
  "company_no" INTEGER NOT NULL,               -- 업체번호
  "company_name" TEXT NOT NULL,                -- 업체명
  "shop_no" INTEGER NOT NULL,                  -- 매장번호
  "shop_name" TEXT NOT NULL,                   -- 매장명
  "shop_manage_type_code" TEXT DEFAULT NULL,   -- 관리비 방식 (D:일일관리비(Day), C:건당관리비(Call), A:누적관리비(Acc)
  "shop_group_no" INTEGER DEFAULT NULL,        -- 매장주문그룹번호
  "sale_no" TEXT NOT NULL,                     -- 매장주문번호
  "test_yn" TEXT NOT NULL,                     -- 테스트주문 여부(Y/N)
  "share_yn" TEXT NOT NULL,                    -- 공유가능 여부(Y/N)
  "kind_code" TEXT DEFAULT NULL,               -- 주문형태코드(F:음식, Q:퀵, J:심부름)
  "partner_code" TEXT NOT NULL,                -- 주문파트너코드
  "app_code" TEXT DEFAULT NULL,                -- 주문앱코드
  "partner_delivery_fee" REAL NOT NULL DEFAULT 0, -- 주문파트너 배달료
  "request_dt" TEXT NOT NULL,                  -- 요청일시
  "pickup_name" TEXT DEFAULT NULL,             -- 픽업지명/상호
  "pickup_tel_no" TEXT DEFAULT NULL,           -- 픽업지전화
  "pickup_ansim_no" TEXT DEFAULT NULL,         -- 픽업지안심번호
  "pickup_address" TEXT DEFAULT NULL,          -- 픽업지주소
  "pickup_address_bunji" TEXT DEFAULT NULL,    -- 픽업지번지
  "pickup_address_detail" TEXT DEFAULT NULL,   -- 픽업지상세주소
  "pickup_address_street" TEXT DEFAULT NULL,   -- 픽업지길이름
  "pickup_address_building" TEXT DEFAULT NULL, -- 픽업지건물
  "pickup_lng" REAL NOT NULL,                  -- 경도
  "pickup_lat" REAL NOT NULL,                  -- 위도
  "pickup_request_dt" TEXT NOT NULL,           -- 픽업희망시간
  "pickup_delay_pre_dt" TEXT NOT NULL,         -- 지연시간(이전)
  "pickup_delay_dt" TEXT NOT NULL,             -- 지연시간
  "pickup_complete_dt" TEXT DEFAULT NULL,      -- 픽업완료시간
  "delivery_name" TEXT DEFAULT NULL,           -- 배송지명칭
  "delivery_tel_no" TEXT DEFAULT NULL,         -- 배송지전화
  "delivery_ansim_no" TEXT DEFAULT NULL,       -- 배송지안심번호
  "delivery_address" TEXT DEFAULT NULL,        -- 배송지주소
  "delivery_address_bunji" TEXT DEFAULT NULL,  -- 배송지번지
  "delivery_address_detail" TEXT DEFAULT NULL, -- 배송지상세주소
  "delivery_address_street" TEXT DEFAULT NULL, -- street name of the delivery address
  "delivery_address_building" TEXT DEFAULT NULL, -- building number of the delivery address
  "delivery_lng" REAL DEFAULT NULL,            -- 경도
  "delivery_lat" REAL DEFAULT NULL,            -- 위도
  "delivery_request_dt" TEXT DEFAULT NULL,     -- 배송요청시간
  "delivery_complete_dt" TEXT DEFAULT NULL,    -- 배송완료시간
  "distance_kind" TEXT DEFAULT NULL,           -- 거리요금제구분(S, C)
  "distance" INTEGER NOT NULL,                 -- 배달거리
  "amount" REAL NOT NULL,                      -- 상품금액
  "tax_free" REAL NOT NULL DEFAULT 0,          -- 비과세보증금
  "request_payment_codes" TEXT NOT NULL,       -- 결제요청(A: 선결, C:카드, T:현금, P:포인트)
  "complete_payment_codes" TEXT DEFAULT NULL,  -- 결제완료(A: 선결, C:카드, T:현금, P:포인트)
  "fee_type_code" TEXT NOT NULL,               -- 대행료 수금구분 (S: 매장예치금사용, F:기사예치금사용, P:파트너업체와정산)
  "amount_type_code" TEXT DEFAULT NULL,        -- 상품금액 수금구분 (P:픽업지에서수령, D:배송지에서수령)
  "payment_cash_type_code" TEXT DEFAULT NULL,  -- 현금결제 처리타입 (T: 현금으로처리, D: 예치금으로 처리)
  "assign_type_code" TEXT DEFAULT NULL,        -- 배정방법(C:지사에서강제, D:기사가선택, A:자동배정)
  "assign_expired_dt" TEXT DEFAULT NULL,       -- 배정만료일시
  "staff_company_no" INTEGER DEFAULT NULL,     -- 배정직원 업체번호
  "staff_no" INTEGER DEFAULT NULL,             -- 배정직원 번호
  "staff_name" TEXT DEFAULT NULL,              -- 배정직원 이름
  "staff_cell_no" TEXT DEFAULT NULL,           -- 배정직원 전화번호
  "staff_group_no" INTEGER DEFAULT NULL,       -- 배정직원 주문그룹번호
  "shop_memo" TEXT DEFAULT NULL,               -- 매장요청메모
  "customer_memo" TEXT DEFAULT NULL,           -- 고객요청메모
  "complete_status_code" TEXT NOT NULL,        -- 완료상태 (P:진행중, Y:완료종료, N:실패종료)
  "process_pre_status_code" TEXT DEFAULT NULL, -- 이전처리상태: AR Accept Ready, WO Wait Order, SO Shop Order, CO Company Order, DA Deliver Accept, DT Deliver Timeout, DR Deliver Reject, CC Company Cancel, CR Company Reject, SR Shop Reject, CE Company Reject End, SE Shop Reject End, DP Deliver Pickup, DD Deliver Delivery
  "process_status_code" TEXT NOT NULL,         -- 처리상태
  "cook_status_code" TEXT DEFAULT NULL,        -- 조리상태
  "coupon_recovery" TEXT DEFAULT NULL,         -- 쿠폰 회수여부(Y/N)
  "manual_recovery" TEXT DEFAULT NULL,         -- 결제변경금액 회수여부(Y/N)
  "total_price" REAL NOT NULL,                 -- 총금액(대행료포함)
  "advance_price" REAL NOT NULL DEFAULT 0,     -- 선결제금액
  "card_price" REAL NOT NULL DEFAULT 0,        -- 카드결제금액
  "cash_price" REAL NOT NULL DEFAULT 0,        -- 현금결제금액
  "coupon_price" REAL NOT NULL DEFAULT 0,      -- 쿠폰결제금액
  "amount_fee" REAL NOT NULL,                  -- 물건가격 기본대행료
  "manage_call_fee" REAL NOT NULL,             -- 건당콜 관리비
  "amount_count_fee" REAL NOT NULL,            -- 물건가격당 관리비
  "distance_fee" REAL NOT NULL,                -- 거리 초과할증
  "company_region_fee" REAL NOT NULL,          -- 공통구역할증
  "shop_region_fee" REAL NOT NULL,             -- 매장별구역할증
  "saturday_fee" REAL NOT NULL,                -- 토요일할증
  "sunday_fee" REAL NOT NULL,                  -- 일요일할증
  "holiday_fee" REAL NOT NULL,                 -- 공휴일할증
  "rain_fee" REAL NOT NULL,                    -- 비할증
  "snow_fee" REAL NOT NULL,                    -- 눈할증
  "night_fee" REAL NOT NULL,                   -- 심야할증
  "busy_time_fee" REAL NOT NULL,               -- 시간대할증
  "bundle_fee" REAL NOT NULL,                  -- 묶음할인
  "free_time_fee" REAL NOT NULL,               -- 기본금액힐인
  "manual_fee" REAL NOT NULL,                  -- 수동할증
  "delivery_fee" REAL NOT NULL,                -- 배송료
  "delivery_net_fee" REAL NOT NULL,            -- 배달기사순수익
  "count_fee" REAL NOT NULL,                   -- 건당관리비
  primary key ("no")
);)sql";

// The primary key is the item number alone, so item numbers must differ across all orders and not
// just within one. No foreign key removes items along with their order; whoever deletes an order
// has to delete its items by order_no. A line's sum is not stored: ea 3 at price 4500 has to be
// multiplied out to 13500 by the reader.
const char* const kOrderItemTable = R"sql(drop table if exists "t_order_item";
create table "t_order_item" (
  "no" INTEGER NOT NULL,                       -- 상품번호
  "order_no" INTEGER NOT NULL,                 -- 주문번호
  "name" TEXT,                                 -- 상품명
  "ea" INTEGER NOT NULL DEFAULT 0,             -- 상품갯수
  "price" REAL NOT NULL DEFAULT 0,             -- 상품단가
  "options" TEXT,                              -- 옵션
  primary key ("no")
);)sql";

// Two rules keep rows apart here: the primary key on no, and the unique index
// idx_t_card_log_tran_no created further down over van_code, van_store_code, tran_date, tran_no
// and approval_no. A second row with the same five values is refused even under a new no. These
// five columns may be null, and nulls do not count as equal in a unique index, so a row with one
// of them missing is not checked against the others.
const char* const kCardLogTable = R"sql(drop table if exists "t_card_log";
create table "t_card_log" (
  "no" INTEGER NOT NULL,                       -- 결제등록번호
  "order_no" INTEGER NOT NULL,                 -- 주문번호
  "van_code" TEXT,                             -- 벤코드
  "van_store_code" TEXT,                       -- 벤사상점코드
  "van_actor_type" TEXT,                       -- 벤코드 주체타입
  "pay_method" TEXT,                           -- 결제 방법(일반, QR 등)
  "tran_date" TEXT,                            -- 거래년월일
  "tran_no" TEXT,                              -- 거래번호
  "approval_no" TEXT,                          -- 승인번호
  "approval_dt" TEXT,                          -- 승인일시
  "approval_company" TEXT,                     -- 매입사
  "approval_price" REAL NOT NULL DEFAULT 0,    -- 승인금액
  "cancel_dt" TEXT,                            -- 취소일시
  "manual_yn" TEXT,                            -- 수동처리 여부(Y/N)
  primary key ("no")
);)sql";

// This script has no drop and says "if not exists", which is what lets saved settings survive a
// rebuild. It also means that editing the column list has no effect on a database that already has
// the table; a new column would need a separate alter step. A row is found by three key parts
// together, so ("a", "b", "") and ("a", "b", "c") are two rows. None of the parts may be null, so
// an unused part needs some text, for instance an empty one. The values are text, and those not
// set read as null.
const char* const kLocalSettingTable = R"sql(create table if not exists "t_local_setting" (
  "key_01" TEXT NOT NULL,                      -- 키번호 1
  "key_02" TEXT NOT NULL,                      -- 키번호 2
  "key_03" TEXT NOT NULL,                      -- 키번호 3
  "value_01" TEXT DEFAULT NULL,                -- 내용 1
  "value_02" TEXT DEFAULT NULL,                -- 내용 2
  "value_03" TEXT DEFAULT NULL,                -- 내용 3
  "value_04" TEXT DEFAULT NULL,                -- 내용 4
  "value_05" TEXT DEFAULT NULL,                -- 내용 5
  "value_06" TEXT DEFAULT NULL,                -- 내용 6
  "value_07" TEXT DEFAULT NULL,                -- 내용 7
  "value_08" TEXT DEFAULT NULL,                -- 내용 8
  "value_09" TEXT DEFAULT NULL,                -- 내용 9
  "value_10" TEXT DEFAULT NULL,                -- 내용 10
  "value_11" TEXT DEFAULT NULL,                -- 내용 11
  "value_12" TEXT DEFAULT NULL,                -- 내용 12
  "value_13" TEXT DEFAULT NULL,                -- 내용 13
  "value_14" TEXT DEFAULT NULL,                -- 내용 14
  "value_15" TEXT DEFAULT NULL,                -- 내용 15
  "value_16" TEXT DEFAULT NULL,                -- 내용 16
  "value_17" TEXT DEFAULT NULL,                -- 내용 17
  "value_18" TEXT DEFAULT NULL,                -- 내용 18
  "value_19" TEXT DEFAULT NULL,                -- 내용 19
  "value_20" TEXT DEFAULT NULL,                -- 내용 20
  "value_21" TEXT DEFAULT NULL,                -- 내용 21
  "value_22" TEXT DEFAULT NULL,                -- 내용 22
  "value_23" TEXT DEFAULT NULL,                -- 내용 23
  "value_24" TEXT DEFAULT NULL,                -- 내용 24
  "value_25" TEXT DEFAULT NULL,                -- 내용 25
  "value_26" TEXT DEFAULT NULL,                -- 내용 26
  "value_27" TEXT DEFAULT NULL,                -- 내용 27
  "value_28" TEXT DEFAULT NULL,                -- 내용 28
  "value_29" TEXT DEFAULT NULL,                -- 내용 29
  "value_30" TEXT DEFAULT NULL,                -- 내용 30
  primary key ("key_01", "key_02", "key_03")
);)sql";

// Column order decides what an index can serve. The one named for process_status_code leads with
// request_dt, so it helps a search by time range but not one by status alone. The day counts index
// puts company and status first and the time last, so one company and one status give a single run
// of entries with the day's range inside it. The times are text and sort as text, which matches
// time order only while they are written in one fixed form, largest unit first. The unique index
// is built on a table just emptied, so old duplicates can't make it fail.
const char* const kIndexes[] = {
    R"sql(create index if not exists "idx_t_staff_company_no" on "t_staff" ("company_no" asc))sql",
    R"sql(create index if not exists "idx_t_staff_last_connected_dt" on "t_staff" ("last_connected_dt" asc))sql",
    R"sql(create index if not exists "idx_t_shop_company_no" on "t_shop" ("company_no" asc))sql",
    R"sql(create index if not exists "idx_t_order_process_status_code" on "t_order" ("request_dt" asc, "process_status_code" asc))sql",
    R"sql(create index if not exists "idx_t_order_company_no" on "t_order" ("company_no"))sql",
    // The day's counts by company and status read this index alone.
    R"sql(create index if not exists "idx_t_order_day_counts" on "t_order" ("company_no", "process_status_code", "request_dt"))sql",
    // An order's items and card logs are replaced by its number.
    R"sql(create index if not exists "idx_t_order_item_order_no" on "t_order_item" ("order_no"))sql",
    R"sql(create index if not exists "idx_t_card_log_order_no" on "t_card_log" ("order_no"))sql",
    R"sql(create unique index if not exists "idx_t_card_log_tran_no" on "t_card_log" ("van_code", "van_store_code", "tran_date", "tran_no", "approval_no"))sql",
};
// clang-format on

std::mutex g_stepLock;
// The registered step, empty until someone sets it. Read and write it only while holding
// g_stepLock, since registering and running may happen on different threads.
DataSchemaService::TInitSetLocalDbStep g_initStep;

}  // namespace

namespace DataSchemaService {

// Collects all the table scripts before sending any, then does the same for the indexes. Each call
// empties the mirror tables, so it must not run while cached rows are still needed, and the caller
// has to fill them again afterwards. The order of the scripts among themselves is free, because no
// table refers to another by a foreign key. A new table needs both its constant and an entry in
// the list below; the constant alone creates nothing.
bool func_DbSchema() {
  TDbStatements tables;
  try {
    for (const char* sql : {kCompanyTable, kStaffTable, kShopTable, kOrderTable, kOrderItemTable, kCardLogTable,
                            kLocalSettingTable})
      tables.append(TDbStatement(sql));
  } catch (const std::exception& e) {
    proc_WriteLog(QStringLiteral("DataSchemaService"), QStringLiteral("func_DbSchema.Table"),
                  QString::fromUtf8(e.what()));
    // At this point nothing has been sent to the database, so this failure leaves the old tables
    // and their rows as they were.
    return false;
  }
  // Stops here when the tables could not be built, because the indexes name those tables and
  // columns. This call stands outside the try block above, which covers only the making of the
  // statement list; a failure of the update itself is expected as a false result.
  if (!DataUtils::func_DbUpdate(tables)) return false;

  TDbStatements indexes;
  try {
    // Runs over the whole array, so a new index needs only a new entry there. After the rebuild
    // the mirror tables have no indexes left, and "if not exists" therefore skips none of those
    // meant for them.
    for (const char* sql : kIndexes) indexes.append(TDbStatement(sql));
  } catch (const std::exception& e) {
    proc_WriteLog(QStringLiteral("DataSchemaService"), QStringLiteral("func_DbSchema.Index"),
                  QString::fromUtf8(e.what()));
    // Unlike the failure above, this one comes after the tables were rebuilt: the mirror tables
    // are already new and empty, though the result is false.
    return false;
  }
  // A false result here does not undo the first update. The new tables stay, without the indexes,
  // so a caller can't take false to mean that the old cache is still there. Calling the function
  // again is possible and starts over with the drops.
  return DataUtils::func_DbUpdate(indexes);
}

// Replaces the step registered before, as there is room for one and not a list. Passing an empty
// function takes the registration away, since the runner then finds nothing to call. Registering
// does not run the step, so it has to happen before the run that should use it.
void proc_SetInitSetLocalDbStep(TInitSetLocalDbStep step) {
  std::lock_guard<std::mutex> guard(g_stepLock);
  // The parameter is already this function's own copy, so it is moved and not copied a second
  // time.
  g_initStep = std::move(step);
}

// Copies the step under the lock and calls the copy after letting the lock go. The mutex is not
// recursive, so a step that registered another one while the lock was held would block itself, and
// a slow step would hold up other threads. Two threads calling this at once can run the step at
// the same time.
void proc_RunInitSetLocalDbStep() {
  TInitSetLocalDbStep step;
  {
    std::lock_guard<std::mutex> guard(g_stepLock);
    // The copy also keeps the callable alive when another thread replaces it during the run. The
    // replaced step may therefore still be running after proc_SetInitSetLocalDbStep has returned,
    // and objects it refers to must live until it ends.
    step = g_initStep;
  }
  // Calling an empty std::function would throw std::bad_function_call, so a missing registration
  // is sorted out here and leaves no log line.
  if (!step) return;
  // No exception from the step gets past this point, so a failed writer does not stop the caller.
  // The function returns nothing, which leaves the log as the only sign that default rows may be
  // missing.
  try {
    step();
  } catch (const std::exception& e) {
    // The entry is logged under proc_InitSetLocalDb and not under this function's name, so search
    // the log for that text.
    proc_WriteLog(QStringLiteral("DataSchemaService"), QStringLiteral("proc_InitSetLocalDb"),
                  QString::fromUtf8(e.what()));
  } catch (...) {
    // Catches thrown values not derived from std::exception. They have no what() to quote, hence
    // the fixed text.
    proc_WriteLog(QStringLiteral("DataSchemaService"), QStringLiteral("proc_InitSetLocalDb"),
                  QStringLiteral("unknown error"));
  }
}

}  // namespace DataSchemaService
