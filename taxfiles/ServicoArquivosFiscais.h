#pragma once

#include "EstoqueFiscal.h"
#include "GeraSped.h"
#include "HistoricoProdutos.h"
#include "InventarioCst.h"
#include "Sintegra.h"
#include "VendasCfop.h"

namespace ortaga::taxfiles {

// The tax files family's application service, one per context: the company's identification and the
// Sintegra file of a period, the CST/CSOSN inventory of a period, the lists the EFD windows offer, the check
// whether a month's EFD ICMS/IPI was generated before, and the generation of the two EFD files, each on the
// context's connection (the company is the one of each call's parameters).
class ServicoArquivosFiscais {
public:
    explicit ServicoArquivosFiscais(Conexao& conexao) : m_conexao(conexao) {}

    IdentificacaoEmpresa identificacao(int empresa) const { return identificacaoEmpresa(m_conexao, empresa); }
    QString gerarSintegra(const ParametrosSintegra& p, const QString& pasta) const {
        return taxfiles::gerarSintegra(m_conexao, p, pasta);
    }

    std::vector<LinhaInventarioCst> inventarioCst(int empresa, const QDate& inicio, const QDate& fim) const {
        return inventarioCstCsosn(m_conexao, empresa, inicio, fim);
    }

    // The stock reports the product windows print (livroInventario, historicoProdutos, vendasPorCfop).
    std::vector<catalogo::LinhaInventario> livroInventario(int empresa, const QDate& referencia) const {
        return taxfiles::livroInventario(m_conexao, empresa, referencia);
    }
    std::vector<LinhaHistorico> historicoProdutos(int produtoDe, int produtoAte, const QDate& inicio,
                                                  const QDate& fim) const {
        return taxfiles::historicoProdutos(m_conexao, produtoDe, produtoAte, inicio, fim);
    }
    std::vector<LinhaVendasCfop> vendasPorCfop(int empresa, const QDate& inicio, const QDate& fim) const {
        return taxfiles::vendasPorCfop(m_conexao, empresa, inicio, fim);
    }

    std::vector<OpcaoSped> empresas() const { return empresasSped(m_conexao); }
    std::vector<OpcaoSped> contadores() const { return contadoresSped(m_conexao); }
    QString cnpjEmpresa(int empresa) const { return cnpjEmpresaSped(m_conexao, empresa); }

    bool spedFiscalGerado(int empresa, const QDate& inicio, const QDate& fim) const {
        return taxfiles::spedFiscalGerado(m_conexao, empresa, inicio, fim);
    }
    // The notice of the documents of homologation the period's files leave out ("" when none).
    QString avisoHomologacao(int empresa, const QDate& inicio, const QDate& fim) const {
        return taxfiles::avisoHomologacao(documentosHomologacao(m_conexao, empresa, inicio, fim));
    }
    // The file's path (see gerarSpedFiscal / gerarSpedContribuicoes).
    QString gerarSpedFiscal(const ParametrosSped& p, const QString& pasta,
                            const ProgressoSped& progresso = {}) const {
        return taxfiles::gerarSpedFiscal(m_conexao, p, pasta, progresso);
    }
    QString gerarSpedContribuicoes(const ParametrosSped& p, const QString& pasta,
                                   const ProgressoSped& progresso = {}) const {
        return taxfiles::gerarSpedContribuicoes(m_conexao, p, pasta, progresso);
    }

private:
    Conexao& m_conexao;
};

} // namespace ortaga::taxfiles
