#pragma once

// The "danfe" command of the NF-e tool: the A4 DANFE of a given NF-e XML as PDF, or the DANFE of a given
// NFC-e XML as receipt tag text or as the ESC/POS bytes a receipt printer would receive.

#include <QStringList>

namespace ortaga::fiscal::danfe {

// Usage lines of the command, for the tool's help.
extern const char kUsoDanfe[];
// Runs the command on its arguments (after "danfe"); the tool's exit code: 0 done, 1 could not compose or
// write, 2 wrong use or a file that is no readable NFC-e. Errors go to stderr.
int ExecutarDanfe(const QStringList& args);
// True when the command line asks for a drawn DANFE, which needs the GUI side of Qt (fonts).
bool DanfePrecisaDeFontes(int argc, char** argv);

} // namespace ortaga::fiscal::danfe
