#include <gtest/gtest.h>

#include <limits>

#include "commissions/amount_text.h"
#include "commissions/disbursement.h"

namespace lodex {
namespace {

// 150000.00 at 6 %, half to the agent, 25.00 E & O.
CommissionRecord workedSale() {
    CommissionRecord r;
    r.setSalePrice(15000000);
    r.setCommissionRate(6);
    r.setCommissionLevel(50);
    r.setEAndO(2500);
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
    EXPECT_EQ(d.serviceFee, 54000);
    EXPECT_EQ(d.netInHouse, 846000);
    EXPECT_EQ(d.agentGross, 423000);
    EXPECT_EQ(d.netToAgent, 420500);
}

TEST(Disbursement, EveryInputTakesPartInItsStep) {
    CommissionRecord r;
    r.setSalePrice(20000000);    // 200000.00
    r.setCommissionRate(3);      // gross 6000.00
    r.setCoopFeePaid(150000);    // + 1500.00
    r.setCoopFeeReceived(777);   // takes part in nothing
    r.setReferralFeesPaid(100000);
    r.setReferralPercentage(25);  // 250.00
    r.setInHouseOther1(1000);
    r.setInHouseOther2(2000);
    r.setCommissionLevel(60);
    r.setEAndO(100);
    r.setOtherAgentShare(200);
    r.setAgentAdjustment(300);
    r.setAgentOther1(400);
    r.setAgentOther2(500);
    Disbursement d = calculateDisbursement(r, 2);
    EXPECT_EQ(d.grossCommission, 600000);
    EXPECT_EQ(d.grossInHouse, 750000);
    EXPECT_EQ(d.serviceFee, 15000);
    EXPECT_EQ(d.referralAmount, 25000);
    EXPECT_EQ(d.netInHouse, 750000 - 2000 - 1000 - 25000 - 15000);
    EXPECT_EQ(d.agentGross, 424200);  // 707000 x 60 %
    EXPECT_EQ(d.netToAgent, 424200 - 1500);
}

TEST(Disbursement, ZeroPercentagesKeepStoredAmountsButReferralBecomesZero) {
    CommissionRecord r;
    r.setSalePrice(15000000);
    r.setCommissionRate(0);  // the rate was cleared: the old gross stays
    r.setGrossCommission(123456);
    r.setServiceFee(1111);
    r.setReferralFeesPaid(100000);
    r.setReferralPercentage(0);
    r.setReferralAmount(9999);
    r.setCommissionLevel(0);
    r.setAgentGross(50000);
    Disbursement d = calculateDisbursement(r, 0);
    EXPECT_EQ(d.grossCommission, 123456);
    EXPECT_EQ(d.serviceFee, 1111);
    EXPECT_EQ(d.referralAmount, 0);
    EXPECT_EQ(d.netInHouse, 123456 - 1111);
    EXPECT_EQ(d.agentGross, 50000);
    EXPECT_EQ(d.netToAgent, 50000);

    r.setSalePrice(0);
    r.setCommissionRate(6);
    EXPECT_EQ(calculateDisbursement(r, 0).grossCommission, 123456);
}

TEST(Disbursement, ProductsRoundHalvesToTheEvenCent) {
    struct Case {
        std::int32_t price;
        double rate;
        std::int32_t gross;
    };
    const Case cases[] = {{25, 10, 2}, {35, 10, 4}, {15, 10, 2}, {5, 10, 0}, {26, 10, 3}, {24, 10, 2}};
    for (const Case& c : cases) {
        CommissionRecord r;
        r.setSalePrice(c.price);
        r.setCommissionRate(c.rate);
        EXPECT_EQ(calculateDisbursement(r, 0).grossCommission, c.gross) << c.price;
    }
    // A negative net in-house share rounds the same way: -2.5 cents to -2.
    CommissionRecord r;
    r.setInHouseOther1(5);
    r.setCommissionLevel(50);
    EXPECT_EQ(calculateDisbursement(r, 0).agentGross, -2);
}

TEST(Disbursement, SumsBeyondTheCentsRangeStopAtItsEndAndShowAsOverflow) {
    CommissionRecord r;
    r.setInHouseOther1(999999999);
    r.setInHouseOther2(999999999);
    r.setReferralFeesPaid(999999999);
    r.setReferralPercentage(100);
    Disbursement d = calculateDisbursement(r, 0);
    EXPECT_EQ(d.netInHouse, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NUM2STR(d.netInHouse), "**********");
    EXPECT_FALSE(disbursementFits(r, 0));
    // The end of the range itself is a real figure.
    r.setReferralFeesPaid(147'483'650);
    EXPECT_EQ(calculateDisbursement(r, 0).netInHouse, std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(disbursementFits(r, 0));

    CommissionRecord big;
    big.setCoopFeePaid(999999999);
    big.setSalePrice(999999999);
    big.setCommissionRate(25);
    // A service fee percentage of thousands is only a typing slip away.
    EXPECT_EQ(calculateDisbursement(big, 9999).serviceFee, std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(disbursementFits(big, 9999));
    EXPECT_TRUE(disbursementFits(big, 100));
}

TEST(Disbursement, ApplyStoresOnlyTheDerivedAmounts) {
    CommissionRecord r = workedSale();
    r.setCoopFeeReceived(42);
    CommissionRecord before = r;
    applyDisbursement(r, 6);
    EXPECT_EQ(r.grossCommission(), 900000);
    EXPECT_EQ(r.grossInHouse(), 900000);
    EXPECT_EQ(r.serviceFee(), 54000);
    EXPECT_EQ(r.netInHouse(), 846000);
    EXPECT_EQ(r.agentGross(), 423000);
    EXPECT_EQ(r.netToAgent(), 420500);
    EXPECT_EQ(r.coopFeeReceived(), 42);
    EXPECT_EQ(r.salePrice(), before.salePrice());
    EXPECT_EQ(r.eAndO(), before.eAndO());
}

TEST(Disbursement, CoopFeePresetNeedsBothPercentageAndGross) {
    CommissionRecord r;
    r.setGrossCommission(900000);
    r.setCoopPercentage(50);
    EXPECT_EQ(coopFeePreset(r), 450000);
    r.setGrossCommission(5);  // 2.5 cents
    EXPECT_EQ(coopFeePreset(r), 2);
    r.setCoopPercentage(0);
    EXPECT_EQ(coopFeePreset(r), std::nullopt);
    r.setCoopPercentage(50);
    r.setGrossCommission(0);
    EXPECT_EQ(coopFeePreset(r), std::nullopt);
}

}  // namespace
}  // namespace lodex
