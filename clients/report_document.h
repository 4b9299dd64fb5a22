#pragma once
// What every designed report of a client starts from: its title, the
// document information and the header and footer texts.

#include <string>

#include "platform/pdf/designed_document.h"
#include "toolkit/printer_prompts.h"
#include "toolkit/trim.h"

namespace lodex {

// A record's text as every view prints it: no control byte, no padding.
inline std::string recordText(const std::string& text) { return printableLine(TRIMBOTH(text)); }

// A document with no blocks yet: `report` is the footer's name of the
// report, `clientName` (a record's text) its subject, `today` the dashed
// date of the footer (MM-DD-YYYY).
inline DesignedDocument reportDocument(const std::string& title, const std::string& report,
                                       const std::string& clientName, const std::string& companyName,
                                       const std::string& agentName, const std::string& today) {
    DesignedDocument doc;
    doc.title = title;
    doc.subject = recordText(clientName);
    doc.author = recordText(agentName);
    doc.company = recordText(companyName);
    doc.agent = doc.author;
    doc.report = report;
    doc.date = today;
    return doc;
}

}  // namespace lodex
