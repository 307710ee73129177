#pragma once

#include "Cadastro.h"
#include "Conexao.h"
#include "Currency.h"
#include "DMImpressao.h"
#include "Sessao.h"
#include "Vendas.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

// Restaurant tables (MESAS): the register, occupying a table with its one open sale, renaming and freeing
// it, moving what one table ordered to another (logged in MESAS_TRANSFERENCIAS) and the three receipt
// reports of the tables. Screens hold no SQL: they call these and show the records they return.
namespace ortaga::pos {

inline const QString MesaLivre = QStringLiteral("L");
inline const QString MesaOcupada = QStringLiteral("O");

struct Mesa {
    int codigo = 0;
    QString descricao;
    QString situacao;
    int venda = 0; // FK_VENDA: the open sale while occupied, 0 when free
    Currency total;
    QDate dataAberta;
    QTime horaAberta;
    int empresa = 0;
    QString hash;
    QString cm;

    bool ocupada() const { return situacao == MesaOcupada; }
    // "LIVRE" / "OCUPADA" (empty for any other state).
    QString VIRTUAL_SITUACAO() const;
    // "MESA " and the number with three digits.
    QString VIRTUAL_MESA() const;
};

// Name a table gets when made and when freed by its closing: "MESA " and the number as given.
QString nomePadraoMesa(const QString& numero);
inline QString nomePadraoMesa(int numero) {
    return nomePadraoMesa(QString::number(numero));
}
// Row digest of a table: opening date, state, number and total.
QString digestoMesa(const Mesa& mesa);

// The tables register: every table of the database, searched by number or name; new rows only through
// gerar(); DESCRICAO the only column edited; a table any sale ever carried is never deleted.
class CadastroMesas : public CadastroRegistros {
public:
    CadastroMesas(Conexao& conexao, const Sessao& sessao);

    // Inserts and commits one free table of the session's company named after its number; returns it.
    int Insere();
    // Inserts `quantidade` tables one after the other (none for 0 or less); returns their numbers.
    QList<int> gerar(int quantidade);

protected:
    void validarRegistro(Registro& linha, bool inserindo) override;
    void verificarExclusao(const QVariant& chave) override;
};

// Answer to "Informe a quantidade de mesas": the number of tables to make, 0 for a blank answer, nothing
// when the answer must be asked again (not an integer).
std::optional<int> quantidadeMesas(const QString& resposta);

// A line of the conference report.
struct LinhaConferencia {
    int produto = 0;
    QString descricao;
    QString quantidade; // as stored
    QString unidade;
    Currency preco;
    Currency valor;
    bool cancelado = false;
    int origem = 0; // table the line was moved from, 0 when none
};

struct LinhaTransferencia {
    int origem = 0;
    int destino = 0;
    QString descricao;
    QString quantidade;
    Currency preco;
};

struct MesaAberta {
    int codigo = 0;
    QString descricao;
    QDate data;
    QTime hora;
};

// An item of an occupied table's open sale, with what its row digest is made of as stored.
struct ItemMesaAberta {
    int linha = 0; // VENDAS_DETALHE.CODIGO
    int produto = 0;
    QString descricao, unidade;
    QVariant qtd, preco; // exact, as stored
    int mesa = 0;        // FK_MESA
    QVariant nDecimal, precoNDecimal;
    QString hash;

    // The digest its stored values give (digestoLinhaVenda).
    QString digesto() const;
};

// An occupied table with its open sale (0 when none) and the sale's items that carry the table.
struct ContaMesaAberta {
    Mesa mesa;
    int venda = 0;
    QList<ItemMesaAberta> itens;
};

class Mesas {
public:
    // `sessao` must outlive the object.
    Mesas(Conexao& conexao, const Sessao& sessao);

    // Every table of the database by number (the restaurant tab shows them all).
    QList<Mesa> listar();
    std::optional<Mesa> mesa(int codigo);
    // The table's open sale: its FK_VENDA while that sale is open ("X"), else the greatest open sale that
    // carries the table; 0 when none. Whoever opened it: every waiter adds to the same sale.
    int vendaAberta(int codigo);

    // Occupies the table and makes sure it has its open sale (reopened with the context's register, or a
    // new one); returns the sale. `vistaLivre`: the terminal showed the table free, so it is occupied only
    // while it still is: when another terminal occupied it first, nothing changes and Erro "Mesa já está
    // ocupada!" tells this one. Otherwise (a double click on an occupied table) the opening is stamped
    // again and the sale kept. One transaction; "Mesa não existe!" for an unknown number.
    int ocupar(int codigo, const ContextoVenda& c, bool vistaLivre);
    // Ctrl+N: the answer typed (0 when it is no number) must be a free table.
    int abrirPorNumero(const QString& resposta, const ContextoVenda& c);
    // A table's new name; a blank one is refused with ErroCampo "Digite o nome da mesa!" (warning).
    void renomear(int codigo, const QString& nome);
    // The table's sale `venda` was closed: the table is free again under its default name. A table that
    // meanwhile holds another sale is left alone.
    void liberarAoFechar(int codigo, int venda);
    // The table's sale was cancelled: free, keeping its name and its conference mark.
    void liberarAoCancelar(int codigo, int venda);

    // Moves everything table `origem` ordered to table `destino` (numbers as typed): checks, in order, the
    // blanks, equality and that both tables exist (each refusal an Erro with its message), then in one
    // transaction frees the origin, occupies the destination (taking the origin's changed name), cancels
    // the origin's open sale after moving its lines into the destination's open sale (made when missing)
    // and logs each line moved. Nothing is written when any step fails.
    void transferir(const QString& origem, const QString& destino, const ContextoVenda& c);

    // Checks the table number of the conference; the message to show, empty when it may print.
    QString validarConferencia(const QString& numero);
    // Lines of the table's open sale, each once, in item order.
    QList<LinhaConferencia> conferencia(int mesa);
    // Marks the table's current occupation as conferred (CM "S").
    void marcarConferencia(int mesa);
    // The company's logged moves into tables occupied now.
    QList<LinhaTransferencia> transferencias();
    // The company's occupied tables by number; `codigo` > 0 keeps that one only.
    QList<MesaAberta> mesasAbertas(int codigo = 0);
    // The company's occupied tables by opening date and time, each with the items of its open sale in item
    // order (cancelled ones too): the open accounts of the fiscal register file.
    QList<ContaMesaAberta> contasAbertas();

private:
    QString ufEmpresa();
    void gravarDigesto(int codigo);
    Conexao& m_conexao;
    const Sessao& m_sessao; // the caller's session, read at each call (the sale service keeps this object)
};

// Receipt texts in the printer tag language (48 columns), outside text escaped.
QString textoConferenciaMesa(int mesa, const QList<LinhaConferencia>& linhas, const QDateTime& agora);
QString textoTransferenciasMesas(const QList<LinhaTransferencia>& linhas);
QString textoMesasAbertas(const QList<MesaAberta>& linhas);

// The terminal's bar printer port (VENDAS_TERMINAIS.CAMINHO_BAR), empty when the reports go to its receipt
// printer.
QString portaBarTerminal(Conexao& conexao, int empresa, const QString& terminal);

// Prints a table report: the text is kept over "Restaurante.txt" of `pasta`, then printed with the logo on
// the terminal's bar printer `portaBar` when it is set, else on its receipt printer. Throws Erro "Erro ao
// imprimir!" when the printer is not active after its set-up.
void imprimirRelatorioMesas(TDMImpressao& impressao, const QString& portaBar, const QString& pasta,
                            const QString& texto);

} // namespace ortaga::pos
