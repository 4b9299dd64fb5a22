#pragma once
// The client screens driven by a key script over a data directory of their
// own: LODEX as it stands at its main menu, with the client file opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client_files.h"
#include "clients/client_file.h"
#include "clients/lodex.h"
#include "clients/mortgage.h"
#include "settings/shared_settings.h"
#include "support/screen_reader.h"
#include "toolkit/keys.h"

namespace lodex::test {

class ClientScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        resetLodexState();
        // As when coming back from LODEXCOM: no configuration file to read
        // and no welcome screen to pass.
        shared().returning = -1;
        con.setToday({1993, 7, 4});
    }
    void TearDown() override {
        resetLodexState();
        ScreenTest::TearDown();
    }

    // The start-up step and the desktop over the data directory, with the
    // clients given as its client file.
    void start(const std::vector<ClientRecord>& clients = {}) {
        std::string bytes;
        for (const ClientRecord& r : clients) bytes += bytesOf(r);
        writeBytes(data.clientFile(), bytes);
        lodex().commandLine = data.path;
        startupStep();
        drawDesktop();
    }

    // Runs a screen until it returns or the key script runs out; true when
    // it returned. The screen then shows where the user was left.
    template <typename F>
    bool run(F screenCall) {
        try {
            screenCall();
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }

    // A field's text replaced by the typed one, then the key that ends it.
    void enter(const std::string& text, int endKey = key::Enter) { con.key(key::CtrlHome).type(text).key(endKey); }

    ClientRecord savedClient(int n) {
        std::string bytes = fileBytes(data.clientFile());
        ClientRecord r;
        std::size_t at = static_cast<std::size_t>(n - 1) * CLIENT_RECORD_LENGTH;
        EXPECT_GE(bytes.size(), at + CLIENT_RECORD_LENGTH) << "record " << n << " is not in the file";
        if (bytes.size() >= at + CLIENT_RECORD_LENGTH)
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), CLIENT_RECORD_LENGTH, r.bytes.begin());
        return r;
    }

    // A client with a loan and its derived values worked out.
    static ClientRecord loanClient(const std::string& name, double price, double down, float rate, float term,
                                   double taxes = 0, double insurance = 0) {
        ClientRecord r;
        set(r, client::CLIENT_NAME, name);
        set(r, client::PROPERTY, "12 Elm Street");
        set(r, client::ANALYSIS_DATE, "06151993");
        set(r, client::FIRST_PAYMENT_DATE, "08011993");
        set(r, client::PURCHASE_PRICE, price);
        set(r, client::DOWN_PAYMENT, down);
        set(r, client::INTEREST_RATE, rate);
        set(r, client::TERM, term);
        set(r, client::TAXES_ANNUAL, taxes);
        set(r, client::INSURANCE_ANNUAL, insurance);
        refreshMortgageData(r);
        return r;
    }

    // Whether the field at the place is the one being edited: it shows in
    // the inverse of the text color.
    static bool editing(const Screen& s, int row, int col) { return attrAt(s, row, col) == 112; }
    static bool editing(int row, int col) { return attrAt(row, col) == 112; }
    // Whether the message box shows the text.
    static bool messageShown(const Screen& s, const std::string& text) {
        return textAt(s, 8, 41 - static_cast<int>(text.size()) / 2, static_cast<int>(text.size())) == text;
    }
    static bool messageShown(const std::string& text) { return messageShown(screen(), text); }

    DataDir data;
};

}  // namespace lodex::test
