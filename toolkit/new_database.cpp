/*
 * Builds the new-database question, shows it in a centred box and reads Y, N or Esc.
 * agreeOnDataPathOrEnd chooses by the path's kind: a folder or existing data passes silently, and
 * a missing folder ends the program. A new database passes only on a Y answer and otherwise ends
 * the program.
 */
#include "toolkit/new_database.h"

#include <algorithm>
#include <vector>

#include "platform/fatal.h"
#include "settings/data_path.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {

std::string newDatabaseQuestion(const std::string& dataPath, const char* dataFile) {
    return "No data at " + dataPath + " (" + dataPath + dataFile + "). Start a new database there? Y/N";
}

namespace {

// The question in a box, on one line where it fits and otherwise broken
// after the path; true for Y, false for N or Esc.
bool askForNewDatabase(const std::string& question) {
    const std::size_t width = SCREEN_COLS - 4;
    std::vector<std::string> lines{question};
    if (question.size() > width) {
        // The first line keeps the text through "). " without its space, and the second starts
        // after that space.
        std::size_t cut = question.find("). ") + 2;
        lines = {question.substr(0, std::min(cut, width)), question.substr(cut + 1, width)};
    }
    std::size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, l.size());
    int len = static_cast<int>(longest);
    // The box is centred near column 41; a 40-character line starts at column 21.
    int x = 41 - len / 2;
    int attr = shared().windowColor;
    ScreenUnder under;
    // The frame runs one row above and below the text and two columns left and right of it.
    BOXDRAW(9, x - 2, 10 + static_cast<int>(lines.size()), x + len + 1, 1, attr, attr);
    for (std::size_t i = 0; i < lines.size(); ++i) PRINTAT(lines[i], 10 + static_cast<int>(i), x, attr);
    // Keys other than Y, N and Esc are ignored, so the question waits for an answer.
    for (;;) {
        int k = WAITKEY();
        if (k == 'Y' || k == 'y') return true;
        if (k == 'N' || k == 'n' || k == key::Esc) return false;
    }
}

}  // namespace

void agreeOnDataPathOrEnd(const std::string& dataPath, const char* dataFile) {
    switch (dataPathKind(dataPath)) {
        case DataPathKind::Folder:
        case DataPathKind::ExistingData: return;
        case DataPathKind::NoSuchFolder: fatal(dataPathFolder(dataPath) + ": no such folder");
        case DataPathKind::NewDatabase:
            if (askForNewDatabase(newDatabaseQuestion(dataPath, dataFile))) return;
            fatal("No database started at " + dataPath);
    }
}

}  // namespace lodex
