#pragma once

#include "OrtaEFDBloco.h"
#include "OrtaEFDBloco_9.h"

#include <QDate>

#include <memory>
#include <vector>

namespace ortaga::fiscal::sped::efd {

// What the EFD file components share: the output folder and file name, the formatting settings handed
// to every block, the period, the start and end of a generation, block 9 with the census and the line
// totals. The blocks flush their lines into a temporary file beside the output, which takes the output's
// name only once block 9 has closed the file: a failed generation never leaves a partial file there.
// The blocks share one open output, which writes in blocks of a megabyte.
class TComponenteEFD {
public:
    virtual ~TComponenteEFD();
    TComponenteEFD(const TComponenteEFD&) = delete;
    TComponenteEFD& operator=(const TComponenteEFD&) = delete;

    // Output folder, trimmed and ending in "/" when not empty; an empty folder is refused when the
    // generation starts.
    const QString& Path() const { return FPath; }
    void SetPath(const QString& Value);
    // Output file name; a folder in the value becomes Path.
    const QString& Arquivo() const { return FArquivo; }
    void SetArquivo(const QString& Value);
    int LinhasBuffer() const { return FOrtaTXT.LinhasBuffer(); }
    void SetLinhasBuffer(int Value) { FOrtaTXT.SetLinhasBuffer(Value); }
    const QString& Delimitador() const { return FDelimitador; }
    void SetDelimitador(const QString& Value);
    bool ReplaceDelimitador() const { return FReplaceDelimitador; }
    void SetReplaceDelimitador(bool Value);
    bool TrimString() const { return FTrimString; }
    void SetTrimString(bool Value);
    const QString& CurMascara() const { return FCurMascara; }
    void SetCurMascara(const QString& Value);
    const TErrorEvent& OnError() const { return FOnError; }
    void SetOnError(TErrorEvent Value);

    // The period goes to every block and to register 0000.
    const QDate& DT_INI() const { return FDT_INI; }
    void SetDT_INI(const QDate& Value);
    const QDate& DT_FIN() const { return FDT_FIN; }
    void SetDT_FIN(const QDate& Value);

    TLinhasTXT& Conteudo() { return FOrtaTXT.Conteudo(); }
    TBloco_9* Bloco_9() const { return FBloco_9.get(); }
    // Full path of the file of the current settings.
    QString NomeArquivo() const { return FPath + FArquivo; }

    // Checks the period and the file, deletes an old file of the same name and zeroes the counts; does
    // nothing while a generation is in progress.
    void IniciaGeracao();
    // Writes the whole file, then clears every register (also when it fails).
    void SaveFileTXT();
    // Writes the blocks still due, the census and the totals, and gives the file its name.
    void WriteBloco_9();
    virtual void LimpaRegistros() = 0;

protected:
    TComponenteEFD();
    // Sets the default formatting on every block; called by the derived constructor once its blocks exist.
    void AplicaPadroes();

    // Every block in file order, block 9 last.
    virtual std::vector<TOrtaSPED*> Blocos() const = 0;
    virtual void CopiaPeriodoPara0000() = 0;
    // The writes of SaveFileTXT, block 9 included.
    virtual void EscreveArquivo() = 0;
    // The blocks that come before block 9.
    virtual void WriteAntesDoBloco9() = 0;
    // Counts of the blocks outside TBlocoEFD, zeroed at the start of a generation.
    virtual void ZeraTotais() {}
    // Raises the component's own exception class.
    [[noreturn]] virtual void Erro(const QString& msg) const = 0;

    bool Inicializado() const { return FInicializado; }
    // "IniciaGeracao" not run: the component's error.
    void ExigeGeracao() const;
    // Also warn when the period ends after today.
    void SetChecaDataAtual(bool Value) { FChecaDataAtual = Value; }

    void AdicionaCenso(const QString& reg, int qtd);
    void AdicionaCensoBloco(const std::vector<TLinhaCenso>& linhas);
    // Flushes the block and marks it written.
    void Descarrega(TOrtaSPED* bloco);
    // Opener, registers, closer and census of a block; a block left out (gerar false) writes nothing.
    void WriteBlocoEFD(TBlocoEFD* bloco, bool gerar);
    // A block written in portions: each call writes what was added since; FechaBloco closes it.
    void WriteBlocoEmPartes(TBlocoEFD* bloco, bool FechaBloco);
    // Back to idle: registers cleared, an unfinished temporary file removed.
    void EncerraGeracao();

    std::unique_ptr<TBloco_9> FBloco_9;

private:
    void RemoveTemporario();
    // Every block writes through FSaida while a generation is under way.
    void LigaSaida(TArquivoTXT* saida);

    TOrtaTXTClass FOrtaTXT;
    std::unique_ptr<TArquivoTXT> FSaida;
    bool FInicializado = false;
    bool FChecaDataAtual = false;
    QString FPath;
    QString FArquivo;
    QString FTemporario;
    QString FDelimitador;
    bool FReplaceDelimitador = false;
    bool FTrimString = true;
    QString FCurMascara;
    TErrorEvent FOnError;
    QDate FDT_INI;
    QDate FDT_FIN;
};

} // namespace ortaga::fiscal::sped::efd
