#pragma once

#include "Conexao.h"
#include "ConfiguracaoPDV.h"
#include "Mensagens.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the main window checks before it opens the sale screen or a fiscal screen: registers, the company's
// fiscal settings, the digital certificate, the receipt printer, the IBPT table, pending contingency
// receipts and sellers. Each check returns the box to show (kind and text), or nothing; the window shows
// them and decides what stops. No widgets.
namespace ortaga::pos {

struct AvisoLancamento {
    Mensagens::Tipo tipo = Mensagens::Tipo::Atencao;
    QString texto;
    bool operator==(const AvisoLancamento&) const = default;
};

// Products and payment methods exist (information boxes, never a stop). A database failure is logged
// ("Erro -181") and comes back as an error box.
QList<AvisoLancamento> verificarCadastrosBasicos(Conexao& conexao, int empresa);

// Every missing fiscal setting of the installation kind ("N" NFC-e, "S" SAT, "M" MF-e) in one message, each
// line naming the window that sets it; a stop. A warning when any item is, information otherwise.
std::optional<AvisoLancamento> verificarConfiguracaoFiscal(const ConfiguracaoPDV& c);

// An NFC-e installation with a certificate file or serial number set: the certificate is loaded and checked.
bool usaCertificado(const ConfiguracaoPDV& c);

// What the launch reads of the loaded certificate.
struct DadosCertificado {
    QDateTime validade;
    QString cnpj;
};

// Loads the company's certificate (the PFX file with its stored password, or the serial number) and reads
// its expiry and CNPJ. Throws on failure: the sale screen does not open then.
DadosCertificado carregarCertificado(const Conexao& conexao, const ConfiguracaoPDV& c, int empresa);

struct ResultadoCertificado {
    QString aviso; // the certificate notice's line, empty when there is none
    bool parar = false;
    std::optional<AvisoLancamento> erro; // a box that stops the launch
};

// Expiry within 1 to 30 whole days: the notice, and the launch goes on. Expired while the component does not
// check validity itself: the notice, and a stop. A certificate whose CNPJ root (8 digits) differs from the
// company's: a stop.
ResultadoCertificado avaliarCertificado(const DadosCertificado& d, const QDateTime& agora,
                                        bool verificarValidade, const QString& cnpjEmpresa);

// A receipt printer is set on this terminal (a warning otherwise; never a stop).
std::optional<AvisoLancamento> verificarImpressora(const ConfiguracaoPDV& c);

// The newest IBPT table: version, and a warning when its validity ended before `hoje` or there is none.
struct SituacaoIbpt {
    QString versao;
    std::optional<AvisoLancamento> aviso;
};
SituacaoIbpt verificarIbpt(Conexao& conexao, const QDate& hoje);

// Text of the pending contingency notice when this cash register issues NFC-e and a receipt of an earlier
// day (`emissao`, the oldest off-line one still waiting) waits for authorisation; empty otherwise.
QString avisoNFCePendente(const ConfiguracaoPDV& c, const std::optional<QDate>& emissao, const QDate& hoje);
// The notice's text for a receipt issued `dias` whole days ago.
QString textoNFCePendente(qint64 dias);

// "Nenhum vendedor cadastrado!..." when no seller exists.
std::optional<AvisoLancamento> verificarVendedor(Conexao& conexao);

// The homologation warning, when the terminal works in the test environment.
std::optional<AvisoLancamento> avisoHomologacaoFiscal(const ConfiguracaoPDV& c);

// "Tipo de aplicativo não configurado!"
AvisoLancamento tipoAplicativoNaoConfigurado();

} // namespace ortaga::pos
