#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "DmSat.h"
#include "DocumentosNFCe.h"
#include "Report.h"
#include "Sessao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The back office's CF-e documents: the company's fiscal receipt records listed by period, status and a
// search on one column; the receipt previewed, printed again or cancelled at the SAT device (the sale, its
// money and stock reversed); and the month's package for the accountant (the XML files, the list PDF, the zip
// and its e-mail). The CF-e screen calls it; it owns the SQL.
namespace ortaga::pos_fiscal {

// The status tabs, in order: caption and NFCE_MASTER.SITUACAO.
struct AbaCFe {
    QString titulo, situacao;
};
const QList<AbaCFe>& abasCFe();
// "TRANSMITIDO", "GRAVADO", "CANCELADO"; empty for any other letter.
QString textoSituacaoCFe(const QString& situacao);

// The list's columns, in the grid's order: at once the search field and the sort key.
enum class ColunaCFe {
    Serie,
    Numero,
    DataEmissao,
    Chave,
    Protocolo,
    Cpf,
    Caixa,
    Usuario,
    Vendedor,
    Total,
    Pedido,
    NumeroSat,
    Cnf,
    Cdv,
    Sessao,
    CodErro,
    Erro
};
constexpr int kColunasCFe = 17;
QString tituloColunaCFe(ColunaCFe coluna);

struct FiltroCFe {
    int empresa = 0;
    QDate inicio, fim;
    int coluna = 1;         // the index of the last title clicked
    QString texto;          // the search box; blank: no condition
    QString situacao = "T"; // the tab's letter
    bool descendente = false;
};

// The list's statement with its bound values. Raises "Intervalo de datas inválido!" for a missing date and
// names the text when the "Total" search is no number.
ConsultaNFCe montarConsultaCFe(const FiltroCFe& filtro);

struct LinhaCFe {
    int codigo = 0, numero = 0, numeroCfe = 0, fkVenda = 0, cstat = 0, cdv = 0, sessao = 0;
    QString serie, chave, protocolo, cpfNota, caixa, login, vendedor, serieSat, cnf, xmotivo, situacao;
    QString cliente, email;
    QDateTime emissao;
    Currency total;
};

// The month's package: the folder its XML files and list go to, and its zip.
struct PastasPacoteCFe {
    QString cnpj;      // <program>/CFe/Remessa/<CNPJ digits>/
    QString mes;       // cnpj + yyyymm + "/"
    QString zip;       // cnpj + yyyymm + ".zip"
    QString relatorio; // mes + "Lista SAT.pdf"
};
PastasPacoteCFe pastasPacoteCFe(const QString& pastaPrograma, const QString& cnpj, const QDate& inicio);
// "Período inválido!" unless both dates lie in the same month of the same year; empty when they do.
QString checarPeriodoPacote(const QDate& inicio, const QDate& fim);

class DocumentosCFe {
public:
    DocumentosCFe(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

    // The session company's records (the filter's company is ignored).
    QList<LinhaCFe> listar(FiltroCFe filtro);
    QList<ItemNFCeLista> itens(int codigo);
    // The accountant's addresses (CONTADOR.EMAIL), by address; none when there is no such table.
    QStringList emailsContador();
    QString tipoAplicativo();
    // Whether this computer's terminal row exists (found by its bound name).
    bool terminalCadastrado(const QString& nome);
    // The company's CNPJ as stored.
    QString cnpjEmpresa();

    // Writes the package of the period into its month folder: "<key>.xml" per transmitted or cancelled
    // record (a cancelled one as its cancellation XML when stored), the list "Lista SAT.pdf" from
    // "RelSat.fr3", and the zip of exactly those XML files. Raises "Período inválido!" for a period across
    // months, and "Erro XML não encontrado." + number at a record without XML (the files before it stay; no
    // list or zip then). A key that is not 44 digits never names a file. `progresso`(done, total).
    PastasPacoteCFe Gerar(const QDate& inicio, const QDate& fim, const QString& pastaPrograma,
                          const std::function<void(int, int)>& progresso = {});
    // "RelSat.fr3" with the period's package documents; none when there are none.
    std::unique_ptr<report::Report> Relatorio(const QDate& inicio, const QDate& fim);

    // Mails the zip and the list to the accountant through the company's SMTP account (a password only
    // over TLS, the server's certificate checked against `arquivoCA` or the system's). `mes` names the
    // month in the subject and text. Raises "Informe o e-mail do contador!" / "Arquivo não existe!" first.
    void EnviarEmail(const QString& contador, const QString& zip, const QString& relatorio, const QDate& mes,
                     const QString& arquivoCA = QString(), const std::function<void(int)>& progresso = {});
    // The subject of that mail.
    QString assuntoEmail(const QDate& mes);

private:
    struct Documento;
    QList<Documento> documentosPacote(const QDate& inicio, const QDate& fim);
    Conexao& m_conexao;
    Sessao m_sessao;
};

// The device operations of the screen, each after re-initialising the device (DesInicializar, ConfiguraSAT,
// Inicializar).
class OperacoesCFe {
public:
    OperacoesCFe(Conexao& conexao, TDMSat& dm, const Sessao& sessao);

    std::function<void(const QString&)> avisar, erro;

    // Cancels transmitted record `codigo` of the session's company at the device. Only once the device
    // accepted it (7000) the record ("C", its cancellation XML), the sale (cancelled with its money, serial
    // numbers and stock) and the fiscal stock are settled in one transaction; the cancellation receipt is
    // printed after that commit (a printer error is shown, the cancellation stands). Raises, changing
    // nothing, for a record that is not "T", a device not in operation, a record without XML, a sale with
    // money received on its titles, and a refusal ("code - message").
    void Cancelar(int codigo);
    // The receipt of record `codigo`: shown in the preview (`visualizar`) or printed on the terminal's
    // receipt. A cancelled record shows the cancellation receipt. Raises "Erro XML não encontrado CFe." +
    // number, or "Erro XML cancelado não encontrado." + number.
    void Imprimir(int codigo, bool visualizar);

private:
    void reiniciar();
    Conexao& m_conexao;
    TDMSat& m_dm;
    Sessao m_sessao;
};

} // namespace ortaga::pos_fiscal
