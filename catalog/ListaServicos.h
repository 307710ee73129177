#pragma once

#include <QList>
#include <QString>

namespace ortaga {

class Conexao;

// A code of the federal service list (Lei Complementar 116), table NFSE_LCP.
struct ServicoLCP {
    QString codigo; // 4 digits ("0101")
    QString descricao;
    bool ativo = true;
};

// The list's search: the column the typed text looks in and the sort direction.
struct BuscaLCP {
    enum class Coluna { Codigo, Descricao };
    Coluna coluna = Coluna::Codigo;
    bool decrescente = false;
    QString texto;

    // A click on a column title: the same column flips the direction, another starts ascending; the text is
    // cleared.
    void clicarTitulo(Coluna clicada);
};

// The service-list register. Searches bind what the user typed and sort only by the columns above.
class ListaServicos {
public:
    explicit ListaServicos(Conexao& conexao) : m_conexao(conexao) {}

    // Code column: the rows whose code equals the typed number ("101" finds "0101"); description column:
    // the rows whose description begins with the text, taken literally (% and _ included).
    QList<ServicoLCP> localizar(const BuscaLCP& busca);
    // `novo`: inserts the row (its 4-digit code typed by the user); otherwise changes the description and
    // the active flag of the existing code. The description is stored in upper case. Throws Erro with the
    // message to show ("Digite o Descrição!", "Digite o Código com 4 dígitos!", "Código já cadastrado!").
    void salvar(const ServicoLCP& servico, bool novo);

private:
    Conexao& m_conexao;
};

} // namespace ortaga
