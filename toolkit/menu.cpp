#include "toolkit/menu.h"

#include <algorithm>

#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

// What the menu keeps between calls, for a resume.
struct MenuState {
    int selection = 1, top = 1, count = 0;
    int normal = 7, highlight = 112;
    int rows = 1, columns = 1, gap = 0, topRow = 1, leftCol = 1;
    int page() const { return rows * columns; }
};
MenuState state;

void drawPage(const std::vector<std::string>& entries, const MenuState& m) {
    int width = entries.empty() ? 0 : static_cast<int>(entries[0].size());
    for (int j = 0; j < m.page(); ++j) {
        int row = m.topRow + j % m.rows;
        int col = m.leftCol + j / m.rows * (width + m.gap);
        int entry = m.top + j;
        if (entry <= m.count) {
            std::string text = entries[static_cast<std::size_t>(entry - 1)].substr(0, static_cast<std::size_t>(width));
            PRINTAT(text, row, col, entry == m.selection ? m.highlight : m.normal);
        } else {
            PRINTAT(Q$$SPACE(width), row, col, m.normal);
        }
    }
}

}  // namespace

void VMENU(const std::vector<std::string>& entries, int firstSelection, int& selection, int& key,
           int normalAttr, int highlightAttr, int rows, int columns, int gap, int topRow, int leftCol) {
    MenuState& m = state;
    if (key != VMENU_RESUME) {
        m = MenuState{firstSelection, 1, selection, normalAttr, highlightAttr, rows, columns, gap, topRow, leftCol};
        // The page that holds the selection, from its first slot.
        m.top = m.selection - (m.selection - 1) % m.page();
    }
    const int page = m.page();
    for (;;) {
        drawPage(entries, m);
        int k = KEYCODE();
        if (k > 0) {
            key = k;
            break;
        }
        if (k == key::Down) {
            if (m.selection == m.count) continue;
            ++m.selection;
            if (m.selection - m.top >= page) m.top += m.rows;
        } else if (k == key::Up) {
            if (m.selection == 1) continue;
            --m.selection;
            if (m.selection < m.top) m.top -= m.rows;
        } else if (k == key::Right) {
            m.selection = std::min(m.selection + m.rows, m.count);
            if (m.selection - m.top >= page) m.top += m.rows;
        } else if (k == key::Left) {
            if (m.selection <= m.rows) {
                m.selection = 1;
                m.top = 1;
            } else {
                m.selection -= m.rows;
                if (m.selection < m.top) m.top -= m.rows;
            }
        } else {
            key = k;
            break;
        }
    }
    selection = m.selection;
}

}  // namespace lodex
