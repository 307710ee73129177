#pragma once

#include "Conexao.h"
#include "DmNFe.h"
#include "Report.h"
#include "Sessao.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

// The month's NFC-e package for the accountant: each transmitted or cancelled NFC-e of the period written as
// XML (by the NF-e component's folder rule) with its A4 DANFE PDF, the list "Lista NFC-e yyyymm.pdf", the zip
// of those XML files, and its e-mail. The NFC-e screen calls it; it owns the SQL.
namespace ortaga::pos_fiscal {

struct PastasPacoteNFCe {
    QString cnpj;      // <NFC-e folder>/<CNPJ digits>/
    QString mes;       // cnpj + yyyymm + "/" (the list goes there)
    QString zip;       // cnpj + yyyymm + ".zip"
    QString relatorio; // mes + "Lista NFC-e yyyymm.pdf"
};

class PacoteNFCe {
public:
    PacoteNFCe(Conexao& conexao, TdmNFe& dm, const Sessao& sessao);

    // Sets the NF-e component up for the NFC-e; by default from the company's settings (ConfiguraNFe).
    std::function<void(fiscal::nfe::TOrtaNFe&)> configurarComponente;

    // The folders of the month of `inicio` under the settings' NFC-e folder (PATHNFE).
    PastasPacoteNFCe pastas(const QDate& inicio);
    // "Existem NFCe com duplicidade, gravada e/ou contingência!" ... when the period holds duplicate, saved
    // or off-line NFC-e that have a key; empty otherwise.
    QString pendentes(const QDate& inicio, const QDate& fim);
    // "Nenhuma NFC-e de produção no período …" (with the count of homologation ones the package leaves out)
    // when the period has no production NFC-e to package; empty otherwise.
    QString semProducao(const QDate& inicio, const QDate& fim);

    // Writes the package. Raises "Período inválido!" for a period across months, the pending message, and
    // "Erro XML não encontrado." ... at an NFC-e without XML (the files before it stay; no list or zip then).
    // The zip holds exactly the XML files written for this period. `progresso`(done, total).
    PastasPacoteNFCe Gerar(const QDate& inicio, const QDate& fim,
                           const std::function<void(int, int)>& progresso = {});
    // "ListadeNFCe.fr3" with the documents of the period in the given statuses ("T", "I" and "C" for the
    // package), their sums by status and date, and by tax code.
    std::unique_ptr<report::Report> Relatorio(const QDate& inicio, const QDate& fim,
                                              const QStringList& situacoes);

    // Mails the zip and the list to the accountant through the company's SMTP account (a password only over
    // TLS). Raises "Informe e-mail do contador!" / "Arquivo não existe!" first; then writes the list of the
    // period again into `relatorio`, so the mail carries the list as the documents are now. The subject
    // names the month of `inicio`.
    void EnviarEmail(const QString& contador, const QString& zip, const QString& relatorio,
                     const QDate& inicio, const QDate& fim, const QString& arquivoCA = QString(),
                     const std::function<void(int)>& progresso = {});
    QString assuntoEmail(const QDate& mes);

private:
    QString textoEmpresa(const char* coluna);
    Conexao& m_conexao;
    TdmNFe& m_dm;
    Sessao m_sessao;
};

} // namespace ortaga::pos_fiscal
