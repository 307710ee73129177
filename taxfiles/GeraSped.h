#pragma once

#include "Conexao.h"
#include "OrtaEFDBlocos.h"
#include "OrtaEPCBlocos.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

// The two EFD files of a company and month: the month is staged (DadosSped.h) and the file written from the
// staged rows into `pasta`, in one transaction that holds the company's lock, so that a second terminal
// generating for the same company waits and no run deletes another's rows. A failure leaves neither the
// staging nor the file.
namespace ortaga::taxfiles {

struct ParametrosSped {
    int empresa = 0;
    int contador = 0;
    int usuario = 0;
    QDate inicio, fim;
    // The day of the generation (SPED.DTEMISSAO).
    QDate hoje;
    bool substituto = false;
    // Receipt of the file being replaced (EFD Contribuições substitute).
    QString recibo;
    bool semMovimento = false;
    // EFD ICMS/IPI: the opening inventory in block H.
    bool inventario = false;
};

// Step `passo` of `total` of a run, with its name, for a progress bar.
using ProgressoSped = std::function<void(int passo, int total, const QString& etapa)>;

struct OpcaoSped {
    int codigo = 0;
    QString nome;
};
// Companies (by trade name, ordered by name) and accountants (ordered by name) for the screens' lists.
std::vector<OpcaoSped> empresasSped(const Conexao& conexao);
std::vector<OpcaoSped> contadoresSped(const Conexao& conexao);
QString cnpjEmpresaSped(const Conexao& conexao, int empresa);

// "<digits of the CNPJ>_<tipo>_<month without leading zero><yyyy>.txt" ("SPC" or "SPF"). Only 0-9 of the CNPJ
// make the name; a CNPJ without digits is refused.
QString nomeArquivoSped(const QString& cnpj, const QString& tipo, const QDate& inicio);

// Layout version (COD_VER) by the first day of the period.
fiscal::sped::efd::TOrtaVersaoLeiauteSPEDFiscal versaoSpedFiscal(const QDate& inicio);
fiscal::sped::epc::TOrtaVersaoLeiauteSPEDContribuicoes versaoSpedContribuicoes(const QDate& inicio);

// Whether the EFD ICMS/IPI of this company and exact period was generated before.
bool spedFiscalGerado(const Conexao& conexao, int empresa, const QDate& inicio, const QDate& fim);
// The NFC-e and NF-e of the company and period issued in homologation, which the tax files leave out.
int documentosHomologacao(const Conexao& conexao, int empresa, const QDate& inicio, const QDate& fim);
// "" when there are none; otherwise the notice the tax-file windows show after writing a file.
QString avisoHomologacao(int documentos);

// Generate the file and return its path. The EFD ICMS/IPI reuses the period's generation row (the caller
// asks first); the EFD Contribuições reuses its own likewise.
QString gerarSpedFiscal(Conexao& conexao, const ParametrosSped& p, const QString& pasta,
                        const ProgressoSped& progresso = {});
QString gerarSpedContribuicoes(Conexao& conexao, const ParametrosSped& p, const QString& pasta,
                               const ProgressoSped& progresso = {});

} // namespace ortaga::taxfiles
