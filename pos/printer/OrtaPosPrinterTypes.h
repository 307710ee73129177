#pragma once

#include "Erro.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ortaga::pos {

// Failure of the receipt printer (Portuguese message); stops the print, nothing of the request is sent.
class EPosPrinterException : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

enum class TOrtaPosPrinterModelo {
    ppTexto,
    ppEscPosEpson,
    ppEscBematech,
    ppEscDaruma,
    ppEscVox,
    ppEscDiebold,
    ppEscEpsonP2,
    ppCustomPos,
    ppEscPosStar,
    ppEscZJiang,
    ppEscGPrinter,
    ppEscDatecs,
    ppEscSunmi,
    ppExterno
};
QString ModeloNome(TOrtaPosPrinterModelo m); // "ppEscPosEpson"

enum class TOrtaPosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };
int PaginaCodigoNumero(TOrtaPosPaginaCodigo pc); // 0, 437, 850, 852, 860, 65001, 1252

enum class TOrtaPosTipoCorte { ctTotal, ctParcial };

enum class TOrtaPosDirecao {
    dirEsquerdaParaDireita,
    dirTopoParaBaixo,
    dirDireitaParaEsquerda,
    dirBaixoParaTopo
};

enum class TOrtaPosTipoFonte {
    ftNormal,
    ftCondensado,
    ftExpandido,
    ftNegrito,
    ftSublinhado,
    ftInvertido,
    ftItalico,
    ftFonteB,
    ftAlturaDupla
};

enum class TOrtaPosTipoAlinhamento { alEsquerda, alCentro, alDireita };

enum class TOrtaPosTipoStatus {
    stErro,
    stApenasEscrita,
    stPoucoPapel,
    stSemPapel,
    stGavetaAberta,
    stImprimindo,
    stOffLine,
    stTampaAberta,
    stErroLeitura,
    stSlip,
    stMICR,
    stAguardandoSlip,
    stTOF,
    stBOF
};
QString StatusNome(TOrtaPosTipoStatus s); // "stSemPapel"

// Small set of an enumeration (bit n = ordinal n).
template <typename E> class TOrtaSet {
public:
    constexpr TOrtaSet() = default;
    constexpr TOrtaSet(std::initializer_list<E> l) {
        for (E e : l)
            incluir(e);
    }
    static constexpr TOrtaSet fromBits(std::uint16_t b) {
        TOrtaSet s;
        s.m_bits = b;
        return s;
    }
    constexpr bool contem(E e) const { return m_bits & bit(e); }
    constexpr void incluir(E e) { m_bits |= bit(e); }
    constexpr void excluir(E e) { m_bits &= ~bit(e); }
    constexpr void definir(E e, bool on) { on ? incluir(e) : excluir(e); }
    constexpr void limpar() { m_bits = 0; }
    constexpr bool vazio() const { return m_bits == 0; }
    constexpr std::uint16_t bits() const { return m_bits; }
    constexpr bool operator==(const TOrtaSet&) const = default;

private:
    static constexpr std::uint16_t bit(E e) { return std::uint16_t(1u << static_cast<int>(e)); }
    std::uint16_t m_bits = 0;
};

using TOrtaPosFonte = TOrtaSet<TOrtaPosTipoFonte>;
using TOrtaPosPrinterStatus = TOrtaSet<TOrtaPosTipoStatus>;

struct TOrtaConfigBarras {
    bool MostrarCodigo = false;
    int LarguraLinha = 0;
    int Altura = 0;
    int Margem = 0;
};

class TOrtaConfigQRCode {
public:
    int Tipo() const { return m_tipo; }
    int LarguraModulo() const { return m_largura; }
    int ErrorLevel() const { return m_error; }
    void setTipo(int v) { m_tipo = qBound(1, v, 2); }
    void setLarguraModulo(int v) { m_largura = qBound(1, v, 16); }
    void setErrorLevel(int v) { m_error = qBound(0, v, 3); }

private:
    int m_tipo = 2;
    int m_largura = 4;
    int m_error = 0;
};

struct TOrtaConfigLogo {
    std::uint8_t FatorX = 1;
    std::uint8_t FatorY = 1;
    bool IgnorarLogo = false;
    std::uint8_t KeyCode1 = 32;
    std::uint8_t KeyCode2 = 32;
};

struct TOrtaConfigGaveta {
    bool SinalInvertido = false;
    std::uint8_t TempoOFF = 200;
    std::uint8_t TempoON = 50;
};

struct TOrtaConfigModoPagina {
    TOrtaPosDirecao Direcao = TOrtaPosDirecao::dirEsquerdaParaDireita;
    std::uint8_t EspacoEntreLinhas = 0;
    int Largura = 0;
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
};

// Most characters a QR code holds (numeric data, version 40, level L).
inline constexpr int OrtaQrCodeMaximo = 7089;
// Most bytes of data a bar code command carries: their count goes in one byte.
inline constexpr int OrtaCodBarrasMaximo = 255;

// Refusal of a code whose data the symbol, or the length field of its command, cannot hold.
[[noreturn]] inline void OrtaRecusarCodigoLongo(const QString& codigo, qsizetype caracteres,
                                                qsizetype maximo) {
    throw EPosPrinterException(QStringLiteral("%1 longo demais: %2 caracteres (o máximo é %3)")
                                   .arg(codigo)
                                   .arg(caracteres)
                                   .arg(maximo));
}

// Byte helpers shared by the dialects.
inline QByteArray bytes(std::initializer_list<int> l) {
    QByteArray b;
    b.reserve(int(l.size()));
    for (int c : l)
        b.append(char(c & 0xFF));
    return b;
}
// The n bytes of a command field, low byte first. A value the field cannot hold is refused: cut to its low
// bytes it would make the printer read the rest of the data as commands.
inline QByteArray intToLEBytes(qint64 v, int n = 2) {
    const qint64 maximo = (qint64(1) << (8 * n)) - 1;
    if (v < 0 || v > maximo)
        throw EPosPrinterException(
            QStringLiteral("Valor %1 fora do intervalo do comando da impressora (0 a %2)")
                .arg(v)
                .arg(maximo));
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

} // namespace ortaga::pos
