#pragma once

#include <QString>

#include <optional>

// The NF-e's life cycle as a small state type, below both the NF-e documents and the fiscal printing of the
// point of sale (which prints and cancels NF-e and NFC-e alike).
namespace ortaga::nfe {

// Status codes of NFE_MASTER.SITUACAO.
namespace situacao {
inline const QString Aberta = QStringLiteral("1");
inline const QString Transmitida = QStringLiteral("2");
inline const QString Cancelada = QStringLiteral("3");
inline const QString Duplicidade = QStringLiteral("4");
inline const QString Inutilizada = QStringLiteral("5");
inline const QString Denegada = QStringLiteral("6");
inline const QString Contingencia = QStringLiteral("7");
} // namespace situacao

// The state of an NF-e, stored as its letter in NFE_MASTER.SITUACAO, and the moves between states: an open
// note is sent (authorised, denied, refused as a duplicate, found cancelled or voided) or signed in
// contingency; a contingency note is sent later the same way; a duplicate is found authorised or its number
// voided; an authorised note is cancelled. Cancelled, voided and denied notes stay as they are.
class EstadoNFe {
public:
    enum class Valor { Aberta, Transmitida, Cancelada, Duplicidade, Inutilizada, Denegada, Contingencia };
    using enum Valor;

    constexpr EstadoNFe(Valor v) : m_valor(v) {}
    // The state of a stored letter; none for any other text.
    static std::optional<EstadoNFe> daLetra(const QString& letra);

    Valor valor() const { return m_valor; }
    const QString& letra() const;
    // Whether the note's header and items may still be changed ("1", "4", "7").
    bool editavel() const { return m_valor == Aberta || m_valor == Duplicidade || m_valor == Contingencia; }
    // Whether "Transmitir" sends it ("1", "7").
    bool transmissivel() const { return m_valor == Aberta || m_valor == Contingencia; }
    bool podeIrPara(EstadoNFe destino) const;

    friend bool operator==(EstadoNFe a, EstadoNFe b) = default;

private:
    Valor m_valor;
};

} // namespace ortaga::nfe
