#pragma once

#include "Cadastro.h"
#include "LivroCaixa.h"
#include "Sessao.h"

namespace ortaga::financeiro {

// The cash book as the register behind its list and its entry editor. The list is the period and account the
// screen chose, searched on its sort column; each list also takes its balances. Rows for the editor hold the
// date as "dd/mm/yyyy" and the amounts as text, and come back as typed.
class CadastroCaixa : public Cadastro {
public:
    CadastroCaixa(Conexao& conexao, const Sessao& sessao);

    // Grid field of a column ("CODIGO", "EMISSAO", "DOC", "HISTORICO", "VIRTUAL_PLANO", "VIRTUAL_CONTA",
    // "ENTRADA", "SAIDA") and back.
    static QString campo(ColunaCaixa coluna);
    static std::optional<ColunaCaixa> coluna(const QString& campo);

    void definirPeriodo(const QDate& inicio, const QDate& fim);
    void definirConta(int conta);
    // The filter, rows and balances of the last list.
    const FiltroCaixa& filtro() const { return m_filtro; }
    const Lancamentos& lancamentos() const { return m_lancamentos; }
    const TotaisCaixa& totais() const { return m_totais; }
    LivroCaixa& livro() { return m_livro; }

    QString colunaChave() const override { return QStringLiteral("CODIGO"); }
    QList<Registro> listarRegistros(const PedidoLista& pedido) override;
    Registro novoRegistro() override;
    Registro lerRegistro(const QVariant& chave) override;
    // Throws ErroCampo with the field of a refused value.
    QVariant gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) override;
    void excluir(const QVariant& chave) override;

private:
    LivroCaixa m_livro;
    Sessao m_sessao;
    FiltroCaixa m_filtro;
    Lancamentos m_lancamentos;
    TotaisCaixa m_totais;
};

} // namespace ortaga::financeiro
