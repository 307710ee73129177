#pragma once

#include <QString>

namespace brelvando {

// Folders of the program, derived from the program's folder (with its trailing separator).
class TDiretory {
public:
    static TDiretory& GetInstance();

    QString getLOCALAPLICACAO() const;     // created when missing
    QString getLOCALLOG() const;           // LOG/, created when missing
    QString getLOCALRELATORIO() const;     // RELATORIO/, created when missing
    QString getLOCALRELATORIOORTA() const; // RELATORIOORTA/, created when missing
    QString getLOCALDASHBORD() const;      // Dashbord/pages/, path only
};

} // namespace brelvando
