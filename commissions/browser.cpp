#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "commissions/commission_form.h"
#include "commissions/commission_screen.h"
#include "commissions/lodexcom.h"
#include "platform/console.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "settings/handover.h"
#include "settings/shared_settings.h"
#include "toolkit/data_claim.h"
#include "toolkit/fieldedit.h"
#include "toolkit/keys.h"
#include "toolkit/save_notices.h"
#include "toolkit/screen.h"
#include "toolkit/yes_no_box.h"

namespace lodex {

// The program cannot go on without its file: what was saved stays saved.
void commissionFileFailed() {
    CommissionFile& cf = lodexcom().file;
    fatalFileError(cf.file.path(), cf.failure);
}

namespace {

constexpr int PAGE = 24;

void showRecord() {
    LodexcomState& st = lodexcom();
    int window = shared().windowColor;
    CENTERTEXT(2, std::string(5, '\xC4') + "Agent commissions" + std::string(5, '\xC4'), window);
    st.lastKey = 0;
    st.modeLabel = "Display";
    int count = recordCount(st.file);
    if (count == 0) {
        // Every sale deleted: an empty form, and F2 still adds.
        st.browsePosition = 0;
        st.record = CommissionRecord{};
    } else {
        st.browsePosition = std::clamp(st.browsePosition, 1, count);
        if (!readAtPosition(st.file, st.browsePosition, st.record)) commissionFileFailed();
    }
    drawCommissionScreen();
}

void capacityMessage() { MSGBOX("Maximum records allowed " + std::to_string(COMMISSION_CAPACITY)); }

// A record that could not be written is said; the form then runs again over
// the record as edited, so that the user can free some space and save again.
void cannotSave() { MSGBOX(cannotSaveText(COMMISSION_FILE_NAME, lodexcom().file.failure)); }

void addRecord() {
    LodexcomState& st = lodexcom();
    st.lastKey = key::F2;
    st.modeLabel = "Add";
    if (commissionFileFull(st.file)) {
        // Nothing is added: the browser shows again what it showed.
        capacityMessage();
        return;
    }
    st.browsePosition = recordCount(st.file) + 1;
    st.record = CommissionRecord{};
    while (runCommissionForm() == exitcode::F10) {
        if (!dataMayBeSaved(st.file.file.readOnly())) continue;
        switch (appendRecord(st.file, st.record)) {
            case AppendResult::Appended: st.browsePosition = recordCount(st.file); return;
            case AppendResult::Full: capacityMessage(); return;
            case AppendResult::Failed: cannotSave();
        }
    }
}

void editRecord() {
    LodexcomState& st = lodexcom();
    if (recordCount(st.file) == 0) return;
    st.lastKey = key::F3;
    st.modeLabel = "Edit";
    // An edit left with Esc is dropped: the browser reads the record again.
    while (runCommissionForm() == exitcode::F10) {
        if (!dataMayBeSaved(st.file.file.readOnly())) continue;
        if (updateAtPosition(st.file, st.browsePosition, st.record)) return;
        cannotSave();
    }
}

// The sale on the screen, after the question; the browser then shows its
// neighbour in name order (the one before it when it was the last).
void deleteSale() {
    LodexcomState& st = lodexcom();
    if (recordCount(st.file) == 0) return;
    ScreenUnder under;
    SOUNDCUE(6);
    BOTMSG("", shared().windowColor);
    if (!askYesNo("Delete this sale? Y/N [ ]", 15, 25, 55, 28)) return;
    if (!dataMayBeSaved(st.file.file.readOnly())) return;
    Kept kept = Kept::Everything;
    if (deleteAtPosition(st.file, st.browsePosition, &kept)) {
        sayIfGroupNotKept(kept, COMMISSION_FILE_NAME);
        return;
    }
    if (!st.file.file.isOpen()) commissionFileFailed();
    under.restore();
    MSGBOX("Cannot delete the sale: " + st.file.failure.text());
}

// The letters typed so far: the first sale whose last name begins with
// them. A letter that finds none is said and taken back.
void findTypedLastName() {
    LodexcomState& st = lodexcom();
    const std::string& typed = st.lastNameTyped.text();
    if (typed.empty()) return;
    int position = findLastName(st.file, typed);
    if (position > 0) {
        st.browsePosition = position;
        return;
    }
    std::string shown = typed;
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    MSGBOX("No last names starting with " + shown);
    st.lastNameTyped.dropLast();
}
// Hands the shared settings back to LODEX, which takes this program's
// place. The commission file closes with the exec (it is close-on-exec) and
// every record is already on the disk. Returns only when LODEX could not be
// started.
void leaveProgram() {
    LodexcomState& st = lodexcom();
    SharedSettings& s = shared();
    restoreScreen(s.background);
    BOXDRAW(10, 34, 12, 47, 1, s.windowColor, s.windowColor);
    CENTERTEXT(11, "Working...", s.windowColor);
    console().present(screen());
    MSGBOX(st.switchTo(console(), "LODEX", st.args, packSettings(s)).text());
}

// Only extended keys move and act: a character whose code equals a scan
// code (H is 72, like Up) is a character.
void actOnKey(int code) {
    LodexcomState& st = lodexcom();
    if (st.lastNameTyped.take(code)) {
        findTypedLastName();
        return;
    }
    st.lastNameTyped.clear();
    int count = recordCount(st.file);
    int& p = st.browsePosition;
    switch (code) {
        case key::Esc: leaveProgram(); break;
        case key::Up: p = std::max(p - 1, 1); break;
        case key::Down: p = std::min(p + 1, count); break;
        case key::PgUp: p = std::max(p - PAGE, 1); break;
        case key::PgDn: p = std::min(p + PAGE, count); break;
        case key::Home: p = 1; break;
        case key::End: p = count; break;
        case key::F2: addRecord(); break;
        case key::F3: editRecord(); break;
        case key::F4: commissionReport(); break;
        case key::F5: settingsBox(); break;
        case key::Del: deleteSale(); break;
        default: break;
    }
}

}  // namespace

void browseLoop() {
    for (;;) {
        showRecord();
        const std::string& typed = lodexcom().lastNameTyped.text();
        if (!typed.empty()) BOTMSG(typedLine(typed), shared().windowColor);
        // A waiting read rather than a loop of polls: the same keys, without
        // keeping a processor busy while the user reads.
        actOnKey(KEYCODE());
    }
}

}  // namespace lodex
