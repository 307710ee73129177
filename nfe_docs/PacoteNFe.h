#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "DmNFe.h"
#include "Email.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// The month's NF-e for the accountant: their XML files and DANFE PDFs written, the month's XML folder zipped,
// the list of the month's NF-e, and the mail that carries zip and list. The WhatsApp message of one NF-e.
namespace ortaga::nfe {

// One line of the month's list (authorised, cancelled, voided and denied NF-e).
struct LinhaRelatorioNFe {
    int numero = 0;
    QDate emissao;
    QString chave, situacao, protocolo;
    Currency total;
};

// Where a month's package goes: the zip and the folder of the list's PDF.
struct CaminhosPacote {
    QString zip, pastaRelatorio, relatorio;
};

class PacoteNFe {
public:
    PacoteNFe(Conexao& conexao, const Sessao& sessao, pos_fiscal::TdmNFe& dm);

    // "Período innválido!" unless both dates lie in one month of one year; then "Existem NFe em aberto,
    // contingência ou duplicidade." + line break + "Não é possível continuar!" when the company has an NF-e
    // "1", "4" or "7" issued in the period. Empty when the package can be built.
    QString recusa(const QDate& inicio, const QDate& fim);

    // The zip "<NF-e folder>/<CNPJ digits>/<yyyymm>.zip" and the list "Lista NF-e Ref.<yyyymm>.pdf" in
    // "<NF-e folder>/<CNPJ digits>/<yyyymm>/", yyyymm of the period's start (the component configured).
    CaminhosPacote caminhos(const QDate& inicio);

    QList<LinhaRelatorioNFe> relatorio(const QDate& inicio, const QDate& fim);

    // Writes the XML file of each authorised or cancelled NF-e of the period (a cancelled one in its
    // cancellation form when stored) into the component's NF-e folder, and its DANFE PDF (cancelled marked);
    // `progresso` hears (done, of). Returns the folder of the last one written (empty when none).
    QString gerarXmls(const QDate& inicio, const QDate& fim,
                      const std::function<void(int, int)>& progresso = {});

    // Zips every "*xml" file of `pasta` (not its subfolders) under its bare name into `zip`, replacing it;
    // written beside and renamed when whole. Returns how many files went in.
    static int compactar(const QString& pasta, const QString& zip);

    // Mails zip and list to `para` through the company's account: TLS always (implicit or STARTTLS, the
    // server's certificate checked). Raises ortaga::Erro "Arquivo não existe!" without the zip.
    void enviar(const ContaEmail& conta, const QString& para, const CaminhosPacote& c, const QDate& inicio,
                const QString& programa = QStringLiteral("Ortaga"));

    // The company's SMTP account from its settings, TLS required.
    ContaEmail conta();

private:
    Conexao& m_conexao;
    Sessao m_sessao;
    pos_fiscal::TdmNFe& m_dm;
};

// The WhatsApp message of an NF-e's DANFE: refused ("Número do telefone inválido!") unless the number typed
// has exactly 11 characters (area code and number, nothing else); queued as "PENDENTES".
void enfileirarWhatsApp(Conexao& conexao, const QString& numero, int nfe, const QString& pdf,
                        const QString& empresa, const QString& cliente, const QDateTime& agora);

} // namespace ortaga::nfe
