/*
 * Checks the disbursement arithmetic of a commission record in integer cents. The chain runs from
 * the gross commission (price times rate) to the in-house share, which grows by the co-op fee paid
 * and is cut by the two other in-house amounts, the referral amount and the service fee. The
 * agent's share is then taken at the commission level, less the agent deductions. The tests pin
 * half-cent rounding, clamping of sums at the int32 ends, which amounts applyDisbursement writes
 * back, and the co-op fee preset.
 */
#include <gtest/gtest.h>

#include <limits>

#include "commissions/amount_text.h"
#include "commissions/disbursement.h"

namespace lodex {
namespace {

// 150000.00 at 6 %, half to the agent, 25.00 E & O.
CommissionRecord workedSale() {
    // Worked through: 15000000 cents at 6 % is a gross of 900000, and with no service fee that is
    // also the in-house share; half, 450000, goes to the agent, and the 2500 E & O leaves 447500.
    CommissionRecord r;
    set(r, commission::SALE_PRICE, 15000000);
    set(r, commission::COMMISSION_RATE, 6);
    set(r, commission::COMMISSION_LEVEL, 50);
    set(r, commission::E_AND_O, 2500);
    return r;
}

TEST(Disbursement, WorkedSaleWithoutServiceFee) {
    Disbursement d = calculateDisbursement(workedSale(), 0);
    EXPECT_EQ(d.grossCommission, 900000);
    EXPECT_EQ(d.grossInHouse, 900000);
    EXPECT_EQ(d.serviceFee, 0);
    EXPECT_EQ(d.referralAmount, 0);
    EXPECT_EQ(d.netInHouse, 900000);
    EXPECT_EQ(d.agentGross, 450000);
    EXPECT_EQ(d.netToAgent, 447500);
}

TEST(Disbursement, ServiceFeeComesOffTheInHouseShare) {
    Disbursement d = calculateDisbursement(workedSale(), 6);
    // A 6 % fee on the 900000 in-house share is 54000, leaving 846000; half is 423000, and less
    // the 2500 E & O that gives 420500.
    EXPECT_EQ(d.serviceFee, 54000);
    EXPECT_EQ(d.netInHouse, 846000);
    EXPECT_EQ(d.agentGross, 423000);
    EXPECT_EQ(d.netToAgent, 420500);
}

// Each input gets its own amount so its part shows: 3 % of 20000000 is 600000; adding the 150000
// co-op fee paid gives 750000; 2 % of that is 15000; 25 % of the 100000 referral fees is 25000; 60
// % of the 707000 left is 424200; and the five agent amounts, 100 to 500, take off 1500.
TEST(Disbursement, EveryInputTakesPartInItsStep) {
    CommissionRecord r;
    set(r, commission::SALE_PRICE, 20000000);    // 200000.00
    set(r, commission::COMMISSION_RATE, 3);      // gross 6000.00
    set(r, commission::COOP_FEE_PAID, 150000);   // + 1500.00
    set(r, commission::COOP_FEE_RECEIVED, 777);  // takes part in nothing
    set(r, commission::REFERRAL_FEES_PAID, 100000);
    set(r, commission::REFERRAL_PERCENTAGE, 25);  // 250.00
    set(r, commission::IN_HOUSE_OTHER1, 1000);
    set(r, commission::IN_HOUSE_OTHER2, 2000);
    set(r, commission::COMMISSION_LEVEL, 60);
    set(r, commission::E_AND_O, 100);
    set(r, commission::OTHER_AGENT_SHARE, 200);
    set(r, commission::AGENT_ADJUSTMENT, 300);
    set(r, commission::AGENT_OTHER1, 400);
    set(r, commission::AGENT_OTHER2, 500);
    Disbursement d = calculateDisbursement(r, 2);
    EXPECT_EQ(d.grossCommission, 600000);
    EXPECT_EQ(d.grossInHouse, 750000);
    EXPECT_EQ(d.serviceFee, 15000);
    EXPECT_EQ(d.referralAmount, 25000);
    EXPECT_EQ(d.netInHouse, 750000 - 2000 - 1000 - 25000 - 15000);
    EXPECT_EQ(d.agentGross, 424200);  // 707000 x 60 %
    EXPECT_EQ(d.netToAgent, 424200 - 1500);
}

// A zero percentage keeps the stored amount it would otherwise derive, except the referral amount,
// which drops from the stored 9999 to 0.
TEST(Disbursement, ZeroPercentagesKeepStoredAmountsButReferralBecomesZero) {
    CommissionRecord r;
    set(r, commission::SALE_PRICE, 15000000);
    set(r, commission::COMMISSION_RATE, 0);  // the rate was cleared: the old gross stays
    set(r, commission::GROSS_COMMISSION, 123456);
    set(r, commission::SERVICE_FEE, 1111);
    set(r, commission::REFERRAL_FEES_PAID, 100000);
    set(r, commission::REFERRAL_PERCENTAGE, 0);
    set(r, commission::REFERRAL_AMOUNT, 9999);
    set(r, commission::COMMISSION_LEVEL, 0);
    set(r, commission::AGENT_GROSS, 50000);
    Disbursement d = calculateDisbursement(r, 0);
    EXPECT_EQ(d.grossCommission, 123456);
    EXPECT_EQ(d.serviceFee, 1111);
    EXPECT_EQ(d.referralAmount, 0);
    EXPECT_EQ(d.netInHouse, 123456 - 1111);
    EXPECT_EQ(d.agentGross, 50000);
    EXPECT_EQ(d.netToAgent, 50000);

    set(r, commission::SALE_PRICE, 0);
    set(r, commission::COMMISSION_RATE, 6);
    // A zero sale price also keeps the stored gross, even with a rate set.
    EXPECT_EQ(calculateDisbursement(r, 0).grossCommission, 123456);
}

TEST(Disbursement, ProductsRoundHalvesToTheEvenCent) {
    struct Case {
        std::int32_t price;
        double rate;
        std::int32_t gross;
    };
    // At 10 %: 25 cents gives 2.5 and rounds to 2, 35 gives 3.5 and rounds to 4, 15 gives 1.5 and
    // rounds to 2, 5 gives 0.5 and rounds to 0, while 26 and 24 round to the nearest cent as
    // usual.
    const Case cases[] = {{25, 10, 2}, {35, 10, 4}, {15, 10, 2}, {5, 10, 0}, {26, 10, 3}, {24, 10, 2}};
    for (const Case& c : cases) {
        CommissionRecord r;
        set(r, commission::SALE_PRICE, c.price);
        set(r, commission::COMMISSION_RATE, c.rate);
        EXPECT_EQ(calculateDisbursement(r, 0).grossCommission, c.gross) << c.price;
    }
    // A negative net in-house share rounds the same way: -2.5 cents to -2.
    CommissionRecord r;
    set(r, commission::IN_HOUSE_OTHER1, 5);
    set(r, commission::COMMISSION_LEVEL, 50);
    EXPECT_EQ(calculateDisbursement(r, 0).agentGross, -2);
}

TEST(Disbursement, SumsBeyondTheCentsRangeStopAtItsEndAndShowAsOverflow) {
    CommissionRecord r;
    set(r, commission::IN_HOUSE_OTHER1, 999999999);
    set(r, commission::IN_HOUSE_OTHER2, 999999999);
    set(r, commission::REFERRAL_FEES_PAID, 999999999);
    set(r, commission::REFERRAL_PERCENTAGE, 100);
    // Three times 999999999 below zero is -2999999997, past the int32 range, so the net in-house
    // share stops at the minimum, prints as asterisks and fails disbursementFits.
    Disbursement d = calculateDisbursement(r, 0);
    EXPECT_EQ(d.netInHouse, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NUM2STR(d.netInHouse), "**********");
    EXPECT_FALSE(disbursementFits(r, 0));
    // The end of the range itself is a real figure.
    set(r, commission::REFERRAL_FEES_PAID, 147'483'650);
    // 999999999 twice plus 147483650 is exactly 2147483648, so the net share lands on the int32
    // minimum without passing it and counts as fitting.
    EXPECT_EQ(calculateDisbursement(r, 0).netInHouse, std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(disbursementFits(r, 0));

    CommissionRecord big;
    set(big, commission::COOP_FEE_PAID, 999999999);
    set(big, commission::SALE_PRICE, 999999999);
    set(big, commission::COMMISSION_RATE, 25);
    // A service fee percentage of thousands is only a typing slip away.
    EXPECT_EQ(calculateDisbursement(big, 9999).serviceFee, std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(disbursementFits(big, 9999));
    EXPECT_TRUE(disbursementFits(big, 100));
}

TEST(Disbursement, ApplyStoresOnlyTheDerivedAmounts) {
    CommissionRecord r = workedSale();
    set(r, commission::COOP_FEE_RECEIVED, 42);
    CommissionRecord before = r;
    // With a 6 % fee the six derived amounts of the worked sale are written, while the co-op fee
    // received and the inputs stay as they were.
    applyDisbursement(r, 6);
    EXPECT_EQ(get(r, commission::GROSS_COMMISSION), 900000);
    EXPECT_EQ(get(r, commission::GROSS_IN_HOUSE), 900000);
    EXPECT_EQ(get(r, commission::SERVICE_FEE), 54000);
    EXPECT_EQ(get(r, commission::NET_IN_HOUSE), 846000);
    EXPECT_EQ(get(r, commission::AGENT_GROSS), 423000);
    EXPECT_EQ(get(r, commission::NET_TO_AGENT), 420500);
    EXPECT_EQ(get(r, commission::COOP_FEE_RECEIVED), 42);
    EXPECT_EQ(get(r, commission::SALE_PRICE), get(before, commission::SALE_PRICE));
    EXPECT_EQ(get(r, commission::E_AND_O), get(before, commission::E_AND_O));
}

TEST(Disbursement, CoopFeePresetNeedsBothPercentageAndGross) {
    CommissionRecord r;
    set(r, commission::GROSS_COMMISSION, 900000);
    set(r, commission::COOP_PERCENTAGE, 50);
    // The preset is the gross times the co-op percentage, rounded like the other products, so 5
    // cents at 50 % gives 2; with either of the two at zero there is no preset.
    EXPECT_EQ(coopFeePreset(r), 450000);
    set(r, commission::GROSS_COMMISSION, 5);  // 2.5 cents
    EXPECT_EQ(coopFeePreset(r), 2);
    set(r, commission::COOP_PERCENTAGE, 0);
    EXPECT_EQ(coopFeePreset(r), std::nullopt);
    set(r, commission::COOP_PERCENTAGE, 50);
    set(r, commission::GROSS_COMMISSION, 0);
    EXPECT_EQ(coopFeePreset(r), std::nullopt);
}

}  // namespace
}  // namespace lodex
