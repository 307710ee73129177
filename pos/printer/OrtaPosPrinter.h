#pragma once

#include "OrtaPosCheque.h"
#include "OrtaPosImpressora.h"
#include "OrtaPosPrinterClass.h"
#include "OrtaPosPrinterTypes.h"
#include "OrtaTagProcessor.h"

#include <OrtaDevice.h>

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

namespace ortaga::pos {

// A printer maker's library that takes the place of the port ("usb:BRAND" ports).
class TOrtaPosPrinterHookUSB {
public:
    virtual ~TOrtaPosPrinterHookUSB() = default;
    virtual QString Marca() const = 0;
    virtual bool PodeIniciar() const = 0;
    virtual TOrtaPosPrinterModelo Modelo() const { return TOrtaPosPrinterModelo::ppEscPosEpson; }
    virtual void Iniciar() {}
    virtual void Open(const QString& porta) = 0;
    virtual void Close() = 0;
    virtual void WriteData(const QByteArray& dados) = 0;
    virtual QByteArray ReadData(int numBytes, int timeOutMs) = 0;

    using Fabrica = std::function<std::unique_ptr<TOrtaPosPrinterHookUSB>()>;
    // Hook classes known to every component, asked in registration order.
    static void Registrar(const QString& marca, Fabrica fabrica);
    static void LimparRegistro();
};

// Steps of a cheque print reported to `OnAguardarCheque`.
enum class TOrtaPosAguardaCheque { agcCancelado, agcConcluido, agcSleep, agcImpressao, agcLerCMC7 };

// The receipt-printer component: holds the settings, the port, the tag scanner and one dialect; turns
// receipt text in the tag language into printer bytes and sends them.
class TOrtaPosPrinter : public TOrtaPosImpressora {
public:
    TOrtaPosPrinter();
    ~TOrtaPosPrinter();
    TOrtaPosPrinter(const TOrtaPosPrinter&) = delete;
    TOrtaPosPrinter& operator=(const TOrtaPosPrinter&) = delete;

    // Settings.
    TOrtaPosPrinterModelo Modelo() const { return m_modelo; }
    void setModelo(TOrtaPosPrinterModelo m);
    QString Porta() const { return m_device.Porta(); }
    void setPorta(const QString& porta);
    device::TOrtaDevice& Device() override { return m_device; }
    // The code page, columns, line spacing and the bar code, QR code, logo, drawer and page-mode settings
    // are the fields it shares with its dialect (TOrtaPosImpressora).
    int LinhasEntreCupons = 0;
    bool CortaPapel = true;
    TOrtaPosTipoCorte TipoCorte = TOrtaPosTipoCorte::ctTotal;
    bool TraduzirTags() const { return m_tags.TraduzirTags; }
    void setTraduzirTags(bool v) { m_tags.TraduzirTags = v; }
    bool IgnorarTags() const { return m_tags.IgnorarTags; }
    void setIgnorarTags(bool v) { m_tags.IgnorarTags = v; }
    int LinhasBuffer = 0;
    bool ControlePorta = false;
    bool VerificarImpressora = false;
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
    QString ArqLOG; // created owner and group only: it holds what was printed
    // The consumer's tax number and name of the document being printed: the log shows the number's digits
    // but the last two as "*" (punctuated or not) and the name by its first letter. Cleared by the next call.
    void DadosPessoaisNoLog(const QString& documento, const QString& nome);
    std::function<void(const QByteArray& dados, bool& tratado)> OnEnviarStringDevice;
    // Folders the image tag may read files from (the program's folder at creation).
    QStringList PastasImagens;
    // Cheque printing progress; setting `cancelar` while waiting for the cheque stops the print.
    std::function<void(TOrtaPosAguardaCheque etapa, bool& cancelar)> OnAguardarCheque;
    TOrtaPosCheques Cheques; // loaded on the first cheque print when empty

    // State.
    bool Ativo() const { return m_ativo; }
    void setAtivo(bool v) { v ? Ativar() : Desativar(); }
    int Colunas() const;
    int ColunasFonteCondensada() const;
    int ColunasFonteExpandida() const;
    const QStringList& Buffer() const { return m_buffer; }
    void AdicionarLinhaBuffer(const QString& linha); // runs the buffer check
    void LimparBuffer();
    const QList<QByteArray>& TagsNaoSuportadas() const { return m_dialeto->TagsNaoSuportadas; }
    TOrtaPosPrinterClass* ModeloExterno() const { return m_externo; }
    void setModeloExterno(TOrtaPosPrinterClass* dialeto); // not owned
    TOrtaPosPrinterClass& Dialeto() { return *m_dialeto; }
    int TemGuilhotina();
    int TemCheque() override;
    int TemAutenticacao();
    int TemMICR();
    bool ModoPagina = false;
    bool Inicializada = false;

    // Operations.
    void Ativar() override;
    void Desativar();
    void Imprimir(const QString& texto = QString(), bool pulaLinha = false, bool decodificarTags = true,
                  bool codificarPagina = true, int copias = 1);
    void ImprimirLinha(const QString& texto);
    void ImprimirCmd(const QByteArray& cmd);
    void GravarLog(const QByteArray& texto, bool traduz = false, bool adicionaTempo = false);
    void GravarLog(const QString& texto, bool traduz = false, bool adicionaTempo = false);
    QByteArray TxRx(const QByteArray& cmd, int bytesToRead = 1, int timeOut = 0,
                    bool waitForTerminator = false) override;
    void RetornarTags(QStringList& lista, bool incluiAjuda = true) const {
        m_tags.RetornarTags(lista, incluiAjuda);
    }
    void ImprimirTags();
    void Zerar();
    void Inicializar();
    void Reset();
    void PularLinhas(int numLinhas = 0);
    void CortarPapel(bool parcial = false);
    void AbrirGaveta(int numGaveta = 1);
    TOrtaPosPrinterStatus LerStatusImpressora(int tentativas = 1);
    QString LerInfoImpressora();
    void ImprimirImagemStream(const QByteArray& bmp);
    void ImprimirImagemArquivo(const QString& arquivoBmp);
    void ImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura);
    bool ValidaLogoBmp(const QString& pathLogo) const;
    void ImprimirLogo(int kc1 = -1, int kc2 = -1, int fatorX = -1, int fatorY = -1);
    void GravarLogoStream(const QByteArray& bmp, int kc1 = -1, int kc2 = -1);
    void GravarLogoArquivo(const QString& arquivoBmp, int kc1 = -1, int kc2 = -1);
    void ApagarLogo(int kc1 = -1, int kc2 = -1);
    int CalcularAlturaTexto(int linhas) const;
    int CalcularLinhasAltura(int altura) const;
    static int CalcularAlturaQRCodeAlfaNumM(const QByteArray& dados);
    QString ConfigurarRegiaoModoPagina(int esquerda, int topo, int altura, int largura,
                                       TOrtaPosDirecao direcao) const;
    QByteArray AjustarCodBarras(const QByteArray& codigo, const QByteArray& tag) const;
    bool PodeLerDaPorta() const;
    QByteArray DecodificarTagsFormatacao(const QByteArray& texto);

    // Cheque station. Each returns false when the wait for the cheque was cancelled.
    bool ImprimirCheque(int codBanco, Currency valor, const QDate& dataEmissao, const QString& favorecido,
                        const QString& cidade, const QString& complemento = QString(), bool lerCMC7 = false,
                        int segundosEspera = 5);
    bool ImprimirTextoCheque(int x, int y, const QString& texto, bool aguardarCheque = true,
                             int segundosEspera = 5);
    void EjetarCheque();
    QString LerCMC7(int segundosEspera = 5);

    // Daily printer log name in a folder: "POSPRINTER_yyyymmdd.TXT".
    static QString ArqLogDiario(const QString& pasta, const QDate& dia = QDate::currentDate());

private:
    QString mascararLog(QString linha) const;
    QString m_documentoLog, m_nomeLog;
    bool logLigado() const { return OnGravarLog || !ArqLOG.isEmpty(); }
    void criarDialeto(TOrtaPosPrinterModelo m);
    void enviarStringDevice(QByteArray dados);
    void doTraduzirTag(const QByteArray& tag, QByteArray& saida);
    void doTraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo, QByteArray& saida);
    QByteArray comandoImagemTag(const QByteArray& conteudo);
    QString arquivoImagemPermitido(const QString& nome) const;
    void verificarBuffer();
    void lerCapacidades();
    void configurarHookUSB();
    void abrirPorta();
    void fecharPorta();
    bool aguardarCheque(bool lerCMC7, int segundos);
    void avisarCheque(TOrtaPosAguardaCheque etapa, bool* cancelar = nullptr);
    QString comandosPaginaCheque(const QList<QPair<QPoint, QString>>& campos);

    device::TOrtaDevice m_device;
    TOrtaTagProcessor m_tags;
    std::unique_ptr<TOrtaPosPrinterClass> m_proprio;
    TOrtaPosPrinterClass* m_dialeto = nullptr;
    TOrtaPosPrinterClass* m_externo = nullptr;
    std::unique_ptr<TOrtaPosPrinterHookUSB> m_hook;
    std::function<void(const QByteArray&, bool&)> m_onEnviarOriginal;
    TOrtaPosPrinterModelo m_modelo = TOrtaPosPrinterModelo::ppTexto;
    QStringList m_buffer;
    bool m_ativo = false;
    bool m_imprimindoBuffer = false;
    int m_guilhotina = -2, m_cheque = -2, m_autenticacao = -2, m_micr = -2;
};

} // namespace ortaga::pos
