#pragma once

#include "Currency.h"
#include "Decimal.h"
#include "Erro.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// Record formatters of the Sintegra file (Convênio ICMS 57/95, structure "3 - Convênio 57/95 Alt. 76/03"):
// each routine returns one fixed-width record of 126 characters. No state, no database, no files.
namespace ortaga::sintegra {

using Quantidade = Decimal<4>;

// A value that the layout cannot hold: a negative amount (the numeric fields have no sign), a number or code
// longer than its field, an item number that is not a number, an invalid date. The message names the record
// and the field.
class ErroSintegra : public Erro {
public:
    using Erro::Erro;
};

// Record length of every line of the file.
inline constexpr int TamanhoRegistro = 126;

// Blanks and ( ) , - . / removed: the digits of a CNPJ, IE, phone or CEP as the layout writes them.
QString tiraPontos(const QString& texto);

QString geraReg10(const QString& cnpj, const QString& ie, const QString& nome, const QString& uf,
                  const QString& cidade, const QString& fax, const QString& estrutura,
                  const QString& natureza, const QString& finalidade, const QDate& inicio, const QDate& fim);

QString geraReg11(const QString& logradouro, const QString& numero, const QString& complemento,
                  const QString& bairro, const QString& cep, const QString& contato, const QString& fone);

// Document totals by CFOP and rate. `emitente` "P" own, "T" third party.
QString gerarReg50(const QString& cnpj, const QString& ie, const QDate& data, const QString& uf,
                   const QString& modelo, const QString& serie, const QString& numero, const QString& cfop,
                   const QString& emitente, Currency total, Currency baseIcms, Currency valorIcms,
                   Currency isenta, Currency outras, Currency aliquota, const QString& situacao);

// Tax substitution by document.
QString gerarReg53(const QString& cnpj, const QString& ie, const QDate& data, const QString& uf,
                   const QString& modelo, const QString& serie, const QString& numero, const QString& cfop,
                   const QString& emitente, Currency baseSt, Currency icmsRetido, Currency despesas,
                   const QString& situacao, const QString& antecipacao);

// Document item. The CSOSN wins over the CST when it has exactly three characters; items over 990 carry no
// product code.
QString gerarReg54(const QString& cnpj, const QString& modelo, const QString& serie, const QString& numero,
                   const QString& cfop, const QString& cst, const QString& csosn, const QString& item,
                   const QString& produto, Quantidade quantidade, Currency valor, Currency desconto,
                   Currency baseIcms, Currency baseSt, Currency valorIpi, Currency aliquota);

// Consumer documents of a day, model, series and rate.
QString gerarReg61(const QDate& emissao, const QString& modelo, const QString& serie, const QString& subserie,
                   const QString& numeroInicial, const QString& numeroFinal, Currency total,
                   Currency baseIcms, Currency valorIcms, Currency isenta, Currency outras,
                   Currency aliquota);

// Consumer documents by product; `mesAno` "mmyyyy".
QString gerarReg61R(const QString& mesAno, const QString& produto, Quantidade quantidade, Currency valorBruto,
                    Currency baseIcms, Currency aliquota);

// Inventory item.
QString gerarReg74(const QDate& data, qint64 produto, Quantidade quantidade, Currency valor,
                   const QString& posse, const QString& cnpjPossuidor, const QString& iePossuidor,
                   const QString& ufPossuidor);

// Product code and description.
QString gerarReg75(const QDate& inicio, const QDate& fim, const QString& produto, const QString& ncm,
                   const QString& descricao, const QString& unidade, Currency aliquotaIpi,
                   Currency aliquotaIcms, Currency reducaoBase, Currency baseSt);

// Number of records of each type written to the file (record 51 is never written).
struct Contagens {
    int r50 = 0, r51 = 0, r53 = 0, r54 = 0, r61 = 0, r61R = 0, r74 = 0, r75 = 0;
};

// The closing type-90 lines: one when no record was counted, else a totals line and the final line.
QStringList gerarReg90(const QString& cnpj, const QString& ie, const Contagens& contagens);

// The file's bytes: each line in the Windows-1252 code page (one byte per character; a character outside it
// becomes "?") followed by CR LF.
QByteArray arquivoSintegra(const QStringList& linhas);

} // namespace ortaga::sintegra
