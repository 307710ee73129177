#pragma once

#include "Conexao.h"
#include "DmNFe.h"
#include "ItemNFe.h"
#include "RegistrosPAF.h"
#include "Sessao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace ortaga::fiscal::nfe {
class NotaFiscal;
class TOrtaNFe;
} // namespace ortaga::fiscal::nfe

// An NF-e of the entry screen turned into its fiscal document: the stored rows copied onto the document
// model (the XML and the access key stored on the row the first time), the document signed and sent to the
// authority, and the answer stored on the row: authorised with its stock and cash, or cancelled, denied,
// duplicate, voided, or left open with the rejection.
namespace ortaga::nfe {

// What the installation puts in every document: the technical responsible and the program's version.
struct InstalacaoNFe {
    QString respTecCnpj, respTecContato, respTecEmail, respTecFone;
    QString versao;
};

// The item's CST situation (its last two characters) as the model's code; the origin digit plays no part.
fiscal::TCSTIcms cstIcmsDoItem(const QString& cst, bool combustivel);
// The characters blank, "(", ")", ",", "-", "." and "/" removed; every other character stays.
QString somenteDigitos(const QString& texto);

// The payments an authorised NF-e adds to the day's accumulators in "SC" (and its cancellation takes back):
// those of the sale it was made from, or else its own means of payment for its total. None for a return.
QList<pos_fiscal::PagamentoAcumulado> pagamentosAcumulados(Conexao& conexao, const Sessao& sessao,
                                                           const NotaFiscal& nota);

class DocumentoNFe {
public:
    DocumentoNFe(Conexao& conexao, const Sessao& sessao, InstalacaoNFe instalacao);

    // Clears the component's documents and fills one from NF-e `codigo` as stored now, generates its XML
    // and key (the products' rounding difference put on the last item) and stores key and XML on a row
    // that has no key yet. Raises ortaga::Erro with the message of the group that could not be filled
    // ("Erro no cadastro de destinatário!" ...). `avisos` gets the warnings of the run.
    fiscal::nfe::NotaFiscal& GerarNFe(fiscal::nfe::TOrtaNFe& componente, int codigo,
                                      const QDateTime& agora = QDateTime::currentDateTime());
    QStringList avisos;

private:
    Conexao& m_conexao;
    Sessao m_sessao;
    InstalacaoNFe m_instalacao;
};

// The outcome of a transmission, as stored on the row.
enum class DesfechoNFe {
    Nada,         // stopped before sending (a question answered No, settings missing ...)
    Autorizada,   // "2"
    Contingencia, // "7": signed, not sent
    Cancelada,    // "3"
    Denegada,     // "6"
    Duplicidade,  // "4"
    Inutilizada,  // "5"
    Rejeitada,    // stays "1" with the authority's status
};

// What the transmission asks and tells the user.
struct DialogoEnvio {
    std::function<bool(const QString&)> perguntar; // Yes/No
    std::function<void(const QString&)> informar, avisar, erro;
    // Shows the DANFE of the document the component holds.
    std::function<void(fiscal::nfe::TOrtaNFe&)> visualizar;
};

class TransmissaoNFe {
public:
    TransmissaoNFe(Conexao& conexao, const Sessao& sessao, pos_fiscal::TdmNFe& dm, InstalacaoNFe instalacao);

    // Sets the component up before a send; by default from the company's settings (TdmNFe::ConfiguraNFe).
    std::function<void(fiscal::nfe::TOrtaNFe&)> configurarComponente;

    // "F4 | Transmitir" of NF-e `codigo`. In contingency (FORMAEMISSAO other than 0 and 1) the document is
    // only signed and stored as "7"; an NF-e in "7" is later sent exactly as it was signed. The SVC
    // contingency (1) sends to the SVC authority. An authorised NF-e is stored with its protocol, its items,
    // stock and cash-book row in one transaction, before anything else can fail; the XML file, the PDF, the
    // e-mail and the payment accumulators follow, each failure reported as its own.
    DesfechoNFe Transmitir(int codigo, const DialogoEnvio& dialogo);

private:
    // The component set up and its DANFE chosen; a failure is told and the send goes on.
    void prepararComponente(const DialogoEnvio& d);
    DesfechoNFe autorizada(int codigo, const DialogoEnvio& d, int cStat, const QString& motivo);
    // Stores the answer's final state `novo` of a note sent from state `atual`.
    DesfechoNFe gravarFinal(int codigo, EstadoNFe atual, EstadoNFe novo, DesfechoNFe desfecho,
                            bool comDocumento, int cStat, const QString& motivo, const DialogoEnvio& d);
    bool consultarAutorizada();

    Conexao& m_conexao;
    Sessao m_sessao;
    pos_fiscal::TdmNFe& m_dm;
    InstalacaoNFe m_instalacao;
};

} // namespace ortaga::nfe
