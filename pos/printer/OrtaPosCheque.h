#pragma once

#include <Currency.h>

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace ortaga {
class ArquivoIni;
}

namespace ortaga::pos {

// Where the fields of one bank's cheque are printed (millimetres from the cheque's edges).
struct TOrtaPosCheque {
    int CodBanco = 0;
    QString Nome;
    QPoint Valor, Extenso, Favorecido, Cidade, Dia, Mes, Ano, Complemento;
};

// Cheque layouts: the file "OrtaPosCheque.ini" next to the program, else the built-in settings.
class TOrtaPosCheques {
public:
    QSize Dimensao{154, 93};
    int BancoPadrao = 0;
    QList<TOrtaPosCheque> Layouts;

    // Loads `arquivo` (empty: the program folder's "OrtaPosCheque.ini" when it exists, else the built-in
    // text). Fails with "Erro ao carregar Posições de Cheques" when the file cannot be read.
    void Carregar(const QString& arquivo = QString());
    void CarregarTexto(const QString& ini);
    const TOrtaPosCheque* Achar(int codBanco) const;

private:
    void carregar(const ArquivoIni& ini);
};

// Amount in Portuguese words, as written on cheques: "mil e quinhentos reais e dez centavos".
QString OrtaValorPorExtenso(Currency valor);

} // namespace ortaga::pos
