#pragma once

#include "Boleto.h"

#include <functional>
#include <vector>

// Fixed-width remittance records described as tables of fields (first and last column from 1, kind, source),
// as the banks' manuals print them. The FEBRABAN CNAB 240 records are written once here; a bank lists only
// the fields where its manual differs. A CNAB 400 layout is a bank's own table.
namespace ortaga::boleto::cnab {

// What one record is written from.
struct Dados {
    explicit Dados(const Remessa& r, const Titulo* t = nullptr) : remessa(r), titulo(t) {}
    const Remessa& remessa;
    const Titulo* titulo = nullptr; // detail records
    int sequencia = 0;              // the record's number: in the file (CNAB 400) or in its lot (CNAB 240)
    int registros = 0;              // trailers: records of the lot or of the file
    int titulos = 0;                // trailers
    Currency total;                 // trailers: the titles' values

    const Cedente& cedente() const { return remessa.cedente; }
    const Titulo& tit() const;
};

using Fonte = std::function<QString(const Dados&)>;

enum class Tipo {
    Alfa,  // upper case without accents, blanks on the right
    Numero // digits only, zeros on the left
};

struct Campo {
    int de = 0;
    int ate = 0;
    Tipo tipo = Tipo::Alfa;
    Fonte fonte; // empty: blanks or zeros
    QString nome;
    bool fixo = false; // the same in every record: blanks, zeros, a literal, the bank's number
};

using Layout = std::vector<Campo>;

Campo alfa(int de, int ate, Fonte fonte, const QString& nome = {});
Campo alfa(int de, int ate, const char* fixo);
Campo num(int de, int ate, Fonte fonte, const QString& nome);
Campo num(int de, int ate, const char* fixo);
Campo brancos(int de, int ate);
Campo zeros(int de, int ate);

// `base` with every field that overlaps one of `banco` replaced by the bank's fields.
Layout sobrepor(const Layout& base, const Layout& banco);
// The columns of 1..tamanho not covered exactly once, as "12-15 sem campo; 30 em dois campos"; empty when
// the layout is whole.
QString lacunas(const Layout& layout, int tamanho);
// One record and its CR LF; throws ErroBoleto naming the field that does not fit.
QByteArray registro(const Layout& layout, int tamanho, const Dados& dados);
// The `tamanho` bytes of a text field (textoCampo) written at `destino`.
void escreverTexto(QStringView texto, int tamanho, char* destino);
// The `tamanho` bytes of a number field (numeroCampo) written at `destino`; false, with nothing written, for
// text that is not only digits or digits that do not fit.
bool escreverNumero(QStringView digitos, int tamanho, char* destino);

// A bank's CNAB 240: its fields over the FEBRABAN ones, record by record.
struct Layout240 {
    Layout headerArquivo, headerLote, segmentoP, segmentoQ, trailerLote, trailerArquivo;
};
// The FEBRABAN records (one lot of collection, segments P and Q per title).
const Layout240& febraban240();
// The bank's records whole: its number and its fields over the FEBRABAN ones.
Layout240 completar240(int banco, const Layout240& proprios);
QByteArray escrever240(const Layout240& completo, const Remessa& remessa);

// A bank's CNAB 400: header, one detail per title, trailer.
struct Layout400 {
    Layout header, detalhe, trailer;
};
QByteArray escrever400(const Layout400& layout, const Remessa& remessa);
// Columns 1 to 26 of a CNAB 400 header ("01REMESSA01COBRANCA") and its record number in 395 to 400.
Layout header400();
// Columns 109 to 234 of a CNAB 400 detail as most banks print them: occurrence, the shop's number, due date,
// value, the bank, collecting agency (zeros), kind, acceptance, issue date, two instructions, no interest,
// discount, IOF or rebate, and the payer's registration. A bank lays its own fields over them.
Layout detalhe400(const char* banco, Fonte especie);
// A trailer of "9", blanks and the record number.
Layout trailer400();

// Bank code of the document kind typed in the settings (ESPECIEDOC): an empty kind is "DM" (trade bill);
// a code typed as digits goes as it is; a kind the table lacks is refused naming those it takes.
using Especies = std::vector<std::pair<QString, QString>>;
QString especie(const QString& especieDoc, const Especies& tabela, const QString& banco);
// The kind column of a record from a bank's table of kinds.
Fonte especieDe(Especies tabela, const QString& banco);
// The kinds of the FEBRABAN CNAB 240 (DM 02, DS 04, NP 12 ...), which segment P takes unless a bank says
// otherwise.
const Especies& especiesFebraban();

// Values most records take, for the banks' tables.
namespace fonte {
QString digitos(const QString& texto);
QString data6(const QDate& data);
QString data8(const QDate& data);
QString centavos(Currency valor, const QString& campo);

QString inscricaoCedente(const Dados& d);
QString tipoCedente(const Dados& d);  // "1" CPF, "2" CNPJ
QString tipoCedente2(const Dados& d); // "01", "02"
QString nomeCedente(const Dados& d);
QString agencia(const Dados& d);
QString agenciaDigito(const Dados& d);
QString conta(const Dados& d);
QString contaDigito(const Dados& d);
QString codigoCedente(const Dados& d);
QString convenio(const Dados& d);
QString geracao6(const Dados& d);
QString geracao8(const Dados& d);
QString hora(const Dados& d);
QString numeroArquivo(const Dados& d);
QString sequencia(const Dados& d);
QString registros(const Dados& d);
QString titulos(const Dados& d);
QString total(const Dados& d);

QString carteira(const Dados& d);
QString documento(const Dados& d);
QString vencimento6(const Dados& d);
QString vencimento8(const Dados& d);
QString valor(const Dados& d);
QString emissao6(const Dados& d);
QString emissao8(const Dados& d);
QString aceite(const Dados& d); // "A" / "N"
QString ocorrencia(const Dados& d);
QString instrucao1(const Dados& d);
QString instrucao2(const Dados& d);
QString tipoPagador(const Dados& d);  // "1", "2"
QString tipoPagador2(const Dados& d); // "01", "02"
QString inscricaoPagador(const Dados& d);
QString nomePagador(const Dados& d);
QString enderecoPagador(const Dados& d); // street, ", " and number
QString bairroPagador(const Dados& d);
QString cepPagador(const Dados& d);
QString cep5Pagador(const Dados& d);
QString cep3Pagador(const Dados& d);
QString cidadePagador(const Dados& d);
QString ufPagador(const Dados& d);
} // namespace fonte

} // namespace ortaga::boleto::cnab
