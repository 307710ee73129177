#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace ortaga::etiqueta {

// Choices in the order the label templates store them (their ordinals are what the settings keep).
enum class TModelo { etqNenhum, etqPpla, etqPplb, etqZPLI, etqEpl2 };
enum class TDPI { dpi203, dpi300, dpi600 };
enum class TBackFeed { bfNone, bfOn, bfOff };
enum class TOrientacao { orNormal, or90, or180, or270 };
enum class TUnidade { etqMilimetros, etqDots };

// Names as stored ("etqZPLI", "dpi203", "bfOn"); unknown names give the first choice.
TModelo modeloDeNome(const QString& nome);
TDPI dpiDeNome(const QString& nome);
TBackFeed backFeedDeNome(const QString& nome);
QStringList nomesModelos();
QStringList nomesDpi();
QStringList nomesBackFeed();
// What the user reads for a stored name ("etqZPLI" "Zebra ZPL II", "dpi300" "300 dpi", "bfOn" "Ligado");
// the name itself when it is none of them.
QString textoEscolha(const QString& nome);

// One thermal label printer. Between Ativar and Desativar each call adds commands of the chosen language to
// the label; Imprimir closes the label with its copy count and sends it to the port. Positions and sizes are
// in millimetres (or dots with etqDots). Texts reach the printer as data, never as commands.
class OrtaETQ {
public:
    TModelo Modelo = TModelo::etqNenhum;
    TDPI DPI = TDPI::dpi203;
    TBackFeed BackFeed = TBackFeed::bfNone;
    TUnidade Unidade = TUnidade::etqMilimetros;
    QString Porta;
    bool LimparMemoria = true;
    int Temperatura = 10; // darkness, 0 to 30 (the language's own range is clamped)
    int Velocidade = -1;  // -1: the printer's default
    // Where the label starts on the medium, in the unit set: every position is taken from there.
    double Esquerda = 0, Topo = 0;
    // The label's length in the unit set (ZPL); 0, and in the other languages: the printer senses it.
    double Altura = 0;

    // Replaces the delivery to the port (tests, preview of the commands).
    std::function<void(const QString& porta, const QByteArray& comandos)> enviar;

    bool Ativo() const { return m_ativo; }
    // Throws ortaga::Erro when no model is chosen.
    void Ativar();
    void Desativar();

    // `fonte`: the language's font (a letter or number as text). ZPL's resident fonts are letters and "0":
    // there a number n from 1 to 8 is the n-th resident bitmap font (1 "A" ... 8 "H"), any other number the
    // scalable "0". Throws ortaga::Erro when not active.
    void ImprimirTexto(TOrientacao orientacao, const QString& fonte, int multiplicadorH, int multiplicadorV,
                       double vertical, double horizontal, const QString& texto);
    // EAN-13 (12 or 13 digits; the check digit is the printer's): the wide and narrow bar widths in dots
    // (module widths, whole numbers), the height and position in the unit set.
    void ImprimirBarrasEAN13(TOrientacao orientacao, double larguraBarraLarga, double larguraBarraFina,
                             double altura, double vertical, double horizontal, const QString& codigo);
    // Ends the label with `copias` copies (at least 1) and sends it.
    void Imprimir(int copias = 1);

    // The commands of the label being built (after Imprimir: of the last label sent).
    const QByteArray& Comandos() const { return m_comandos; }

private:
    int pontos(double valor) const; // unit → dots
    void exigirAtivo() const;
    void abrirEtiqueta();
    bool m_ativo = false;
    bool m_aberta = false;
    QByteArray m_comandos;
};

// Sends label commands to a port: "RAW:<queue>" or "\\<host>\<queue>" to a CUPS queue in raw mode,
// "<host>:<port>" to a TCP socket (9100), "LPTn" and "COMn" to the Linux devices /dev/lp(n-1) and
// /dev/ttyS(n-1), anything else to that device or file. Throws ortaga::Erro.
void enviarParaPorta(const QString& porta, const QByteArray& comandos);

// Ports offered to choose from: serial devices present, the parallel and USB serial names, then "RAW:" and
// each CUPS queue.
QStringList portasDisponiveis();
// The names of the CUPS queues (empty when CUPS does not answer).
QStringList filasCups();

} // namespace ortaga::etiqueta
