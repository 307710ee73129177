#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Email.h"
#include "EmailEmpresa.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The purchase list: the company's purchases by period, state and search, their reopening and
// cancellation (stock back through the stock service, payables through finance), and the month's package
// of purchase XML files for the accountant.
namespace ortaga::compras {

struct LinhaCompra {
    int id = 0;
    QDate dtEmissao, dtEntrada;
    QString serie, nrNota, chave, cnpj, razao, nome;
    QString status; // "A" open, "F" finished, "C" cancelled
    bool temXml = false;
    bool geraCp = false;
    bool ehFiscal = false;
    Currency total;
};

// Grid columns, which are also the sort and search columns.
enum ColunaCompra {
    ColCodigo = 0,
    ColEmissao = 1,
    ColEntrada = 2,
    ColSerie = 3,
    ColNumero = 4,
    ColChave = 5,
    ColCnpj = 6,
    ColFornecedor = 7,
    ColXml = 8,
    ColTotal = 9,
};

struct FiltroListaCompras {
    enum class Aba { Todas, Aberta, Fechada, Cancelada } aba = Aba::Todas;
    QDate inicio, fim;
    int coluna = ColSerie; // sorting by "Série" keeps the database's order
    bool decrescente = true;
    QString texto;
};

// Refusals of reopening and cancelling, each a title and a reason on two lines.
extern const QString kContasBaixadasReabrir;
extern const QString kDevolucaoReabrir;
extern const QString kDevolucaoCancelar;
extern const QString kContasBaixadasCancelar;

// The month package's name: the month without a leading zero, "_" and the year ("5_2024").
QString nomeMesPacote(const QDate& data);
// "Período inválido!" unless both dates are valid and fall in the same month of the same year.
QString recusaPeriodoPacote(const QDate& inicio, const QDate& fim);

class ListaCompras {
public:
    ListaCompras(Conexao& conexao, const Sessao& sessao);

    QList<LinhaCompra> localiza(const FiltroListaCompras& filtro);
    std::optional<LinhaCompra> ler(int id);

    // True when a payable of the purchase has an amount paid.
    bool VerificaCP(int id);
    // True when the purchase has returned quantities.
    bool VerificaDevolucao(int id);

    // Why a purchase may not be reopened ("Compra cancelada não pode ser alterada!", paid payables, a
    // return), or empty. Open purchases always open.
    QString recusaReabertura(int id);
    // Reopens a finished purchase in one transaction: its stock (and variants) given back, STATUS "A".
    // An open purchase is left as it is. Throws Erro with the refusal.
    void reabrir(int id);

    // Why a purchase may not be cancelled ("Compra já está cancelada!", a return, paid payables), or empty.
    QString recusaCancelamento(int id);
    // Cancels in one transaction: payables deleted, number emptied and STATUS "C", items "C", and for a
    // finished purchase its stock given back. Throws Erro with the refusal.
    void cancelar(int id);

    // The accountants' addresses: the company's EMAIL_CONTADOR first, then the CONTADOR register (when the
    // database has one), without repeats.
    QStringList emailsContador();
    QString fantasiaEmpresa();

    // The package of the period: writes "<chave>-nfe.xml" of each finished purchase of the company entered
    // in the period with XML and key into pasta/<month>/, then pasta/<month>.zip holding exactly those files.
    // `progresso` hears (done, count). Returns the archive's path. Throws Erro ("Período inválido!", no
    // purchase in the period, a file that cannot be written).
    QString gerarPacote(const QString& pasta, const QDate& inicio, const QDate& fim,
                        const std::function<void(int, int)>& progresso = {});

    // Mails the archive to the accountant. Throws Erro ("Informe o e-mail do contador!", "Arquivo não
    // existe!", or the mail's failure).
    void enviarPacote(const TEmail& email, const QString& para, const QString& arquivo,
                      const QDate& referencia, const std::function<void(PassoEmail)>& progresso = {});

    // Runs after each step of a reopening or cancellation (tests make it raise).
    std::function<void(const QString&)> aposEtapa;

private:
    bool pesquisaPorParte();
    void etapa(const QString& nome);

    Conexao& m_conexao;
    const Sessao& m_sessao; // the context's, followed as it changes
};

} // namespace ortaga::compras
