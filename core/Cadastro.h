#pragma once

#include "Conexao.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Registro.h"
#include "Sessao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace ortaga {

// A value a register refuses: the screen shows `mensagem` in a box of kind `tipo` and puts the focus back
// on the field of column `campo`; the row stays as typed.
class ErroCampo : public Erro {
public:
    ErroCampo(QString campo, const QString& mensagem, Mensagens::Tipo tipo = Mensagens::Tipo::Informacao)
        : Erro(mensagem), m_campo(std::move(campo)), m_tipo(tipo) {}
    const QString& campo() const { return m_campo; }
    Mensagens::Tipo tipo() const { return m_tipo; }

private:
    QString m_campo;
    Mensagens::Tipo m_tipo;
};

// One condition of a list. The column must be one the register lets lists filter on; the value always
// reaches the query as a bound parameter.
struct CondicaoLista {
    enum class Tipo {
        Igual,    // column = value
        Numero,   // column = the typed number; text that is no number matches no row
        Inicio,   // text starting with the value
        Pesquisa, // from the start, or anywhere in the text when the company searches by part
    };
    QString coluna;
    Tipo tipo = Tipo::Igual;
    QVariant valor;
};

// What a list screen asks of its register: conditions joined by AND, and one sort column.
struct PedidoLista {
    QList<CondicaoLista> condicoes;
    QString ordem;
    bool decrescente = false;
};

// The data side of a register screen: its list, a new row's defaults, one row, saving with the register's
// rules and deleting with its checks. Every write commits by itself.
class Cadastro {
public:
    virtual ~Cadastro() = default;

    virtual QString colunaChave() const = 0;
    virtual QList<Registro> listarRegistros(const PedidoLista& pedido) = 0;
    virtual Registro novoRegistro() = 0;
    // The row of `chave`; empty (no value set) when it is gone.
    virtual Registro lerRegistro(const QVariant& chave) = 0;
    // Checks and stores the row; a null `chaveOriginal` inserts, otherwise the row of that key is updated.
    // Only the columns set on the row are written. Returns the key stored. Throws ErroCampo for a refused
    // value, ErroBanco from the engine.
    virtual QVariant gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) = 0;
    // Throws Erro with the reason when the row must stay.
    virtual void excluir(const QVariant& chave) = 0;
};

// A register over one table. Column names come from code and are checked; every value is bound. New rows
// take the greatest key plus one (reserved) unless the key is typed by the user. A row's columns are the
// list's columns and the columns written.
class CadastroRegistros : public Cadastro {
public:
    struct Definicao {
        QString tabela;
        QString chave;
        QStringList colunas;      // columns written, the key included
        QStringList filtraveis{}; // columns a list may filter on
        QStringList ordenaveis{}; // columns a list may be sorted by
        QString sql{}; // the list's SELECT with "/*where*/" and "/*ordem*/"; empty: the whole table
        bool chaveNumerada = true;
    };

    CadastroRegistros(Conexao& conexao, const Sessao& sessao, Definicao definicao);

    QString colunaChave() const override { return m_def.chave; }
    QList<Registro> listarRegistros(const PedidoLista& pedido) override;
    Registro novoRegistro() override;
    Registro lerRegistro(const QVariant& chave) override;
    QVariant gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) override;
    void excluir(const QVariant& chave) override;

    // The same calls by their short names.
    QList<Registro> listar(const PedidoLista& pedido) { return listarRegistros(pedido); }
    Registro novo() { return novoRegistro(); }
    Registro ler(const QVariant& chave) { return lerRegistro(chave); }
    QVariant gravar(const Registro& linha, const QVariant& chaveOriginal) {
        return gravarRegistro(linha, chaveOriginal);
    }

    // EMPRESA.PESQUISA_POR_PARTE of the session's company is "S".
    bool pesquisaPorParte();
    // The columns of a row, in order: the list's, then the other columns written.
    QStringList colunas();

protected:
    // Values of a new row besides its key.
    virtual void preencherNovo(Registro& linha) { Q_UNUSED(linha) }
    // Checks (and tidies) a row before it is written; throws ErroCampo.
    virtual void validarRegistro(Registro& linha, bool inserindo) {
        Q_UNUSED(linha)
        Q_UNUSED(inserindo)
    }
    // Throws Erro when the row may not be deleted.
    virtual void verificarExclusao(const QVariant& chave) { Q_UNUSED(chave) }
    // True when a query with `:CHAVE` bound to the key finds a row (use checks of the deletes).
    bool existe(const QString& sql, const QVariant& chave);
    // An empty row with this register's columns.
    virtual Registro registroVazio() { return Registro(colunas()); }
    // A row of this register with `valores` set; throws Erro for a column it doesn't have.
    Registro registroCom(const QVariantMap& valores);

    Conexao& m_conexao;
    Sessao m_sessao;
    Definicao m_def;

private:
    QList<Registro> consultar(const PedidoLista& pedido, bool porChave, const QVariant& chave);
    QStringList m_colunas;
};

// Text of a column value: trimmed, empty for null.
QString textoCampo(const QVariantMap& linha, const QString& coluna);

} // namespace ortaga
