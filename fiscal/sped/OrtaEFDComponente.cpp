/*
 * Drives one generation of an EFD text file. IniciaGeracao checks the settings, opens a temporary
 * file beside the output and points every block at it through the shared FSaida. Blocks are then
 * written whole or in portions, each leaving its counts in block 9's list. WriteBloco_9 comes
 * last, because it adds up what the other blocks stored, closes the file and renames it to its
 * final name. EncerraGeracao brings the object back to idle and drops a temporary file that never
 * got its name.
 */
#include "OrtaEFDComponente.h"

#include "Guarda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace ortaga::fiscal::sped::efd {

namespace {

// applicationDirPath needs a QCoreApplication object, so without one the folder comes from the
// Linux link to the running executable. The current folder is the last resort, and the result ends
// in "/".
QString pastaDoPrograma() {
    const QString pasta = QCoreApplication::instance()
                              ? QCoreApplication::applicationDirPath()
                              : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::fromNativeSeparators(pasta.isEmpty() ? QDir::currentPath() : pasta) + u'/';
}

// Goes through UTF-16 so that std::filesystem does the conversion to the native path encoding and
// accented names survive.
std::filesystem::path caminho(const QString& nome) {
    return std::filesystem::path(nome.toStdU16String());
}

} // namespace

TComponenteEFD::TComponenteEFD() : FBloco_9(std::make_unique<TBloco_9>()) {
    FOrtaTXT.SetLinhasBuffer(1000);
    FPath = pastaDoPrograma();
}

// By now the derived part is gone, so only RemoveTemporario runs here: it needs neither Blocos()
// nor any other virtual method.
TComponenteEFD::~TComponenteEFD() {
    RemoveTemporario();
}

// Each setter walks Blocos(), which is pure virtual in this class, so this cannot be called from
// the base constructor.
void TComponenteEFD::AplicaPadroes() {
    SetDelimitador(QStringLiteral("|"));
    SetReplaceDelimitador(false);
    SetCurMascara(QStringLiteral("#0.00"));
    SetTrimString(true);
}

void TComponenteEFD::SetPath(const QString& Value) {
    FPath = QDir::fromNativeSeparators(Value.trimmed());
    if (!FPath.isEmpty() && !FPath.endsWith(u'/'))
        FPath += u'/';
}

// Splits at the last slash: "/tmp/efd/jan.txt" gives the name "jan.txt" and the path "/tmp/efd/".
// A value with no slash leaves FPath as it was.
void TComponenteEFD::SetArquivo(const QString& Value) {
    if (Value == FArquivo)
        return;
    const QString nome = QDir::fromNativeSeparators(Value);
    const int barra = nome.lastIndexOf(u'/');
    FArquivo = nome.mid(barra + 1);
    // For "/jan.txt" the text left of the slash is empty, so the root is passed explicitly;
    // otherwise the path would end up empty.
    if (barra >= 0)
        SetPath(barra == 0 ? QStringLiteral("/") : nome.left(barra));
}

void TComponenteEFD::SetDelimitador(const QString& Value) {
    FDelimitador = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetDelimitador(Value);
}

void TComponenteEFD::SetReplaceDelimitador(bool Value) {
    FReplaceDelimitador = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetReplaceDelimitador(Value);
}

void TComponenteEFD::SetTrimString(bool Value) {
    FTrimString = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetTrimString(Value);
}

void TComponenteEFD::SetCurMascara(const QString& Value) {
    FCurMascara = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetCurMascara(Value);
}

void TComponenteEFD::SetOnError(TErrorEvent Value) {
    FOnError = Value;
    FOrtaTXT.SetOnError(Value);
    for (TOrtaSPED* b : Blocos())
        b->SetOnError(Value);
}

void TComponenteEFD::SetDT_INI(const QDate& Value) {
    FDT_INI = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetDT_INI(Value);
    CopiaPeriodoPara0000();
}

void TComponenteEFD::SetDT_FIN(const QDate& Value) {
    FDT_FIN = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetDT_FIN(Value);
    CopiaPeriodoPara0000();
}

// Guard for steps that need an open generation; Erro does not return, so the caller goes no
// further when it fails.
void TComponenteEFD::ExigeGeracao() const {
    if (!FInicializado)
        Erro(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
}

void TComponenteEFD::IniciaGeracao() {
    if (FInicializado)
        return;
    if (!FDT_INI.isValid())
        Erro(QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    if (!FDT_FIN.isValid())
        Erro(QStringLiteral("Informe a data final das informações contidas no arquivo!"));
    if (FArquivo.trimmed().isEmpty() || FPath.trimmed().isEmpty())
        Erro(QStringLiteral("Caminho ou nome do arquivo não informado!"));

    // The temporary file first: a missing or read-only folder fails before the old file is touched.
    const QString destino = FPath + FArquivo;
    // Sharing the output's folder also keeps the final rename within one directory, where no copy
    // between file systems is needed.
    QTemporaryFile temporario(destino + QStringLiteral(".XXXXXX"));
    // The QTemporaryFile object dies with this method, but the file must live on until it is
    // renamed or removed.
    temporario.setAutoRemove(false);
    if (!temporario.open())
        throw EOrtaTXTClassErro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                                    .arg(destino, temporario.errorString()));
    // QTemporaryFile creates files that only their owner can read, and a rename keeps permissions,
    // so the finished file's access is set here.
    temporario.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                              QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Read after open(), when the X's of the template have been replaced by the real name.
    FTemporario = temporario.fileName();
    temporario.close();
    FSaida = std::make_unique<TArquivoTXT>(FTemporario);

    FOrtaTXT.SetNomeArquivo(destino);
    FOrtaTXT.Reset();
    // Leftovers of an earlier generation would spoil the buffers and totals, so each block starts
    // empty, uncounted and not yet written.
    for (TOrtaSPED* b : Blocos()) {
        b->SetNomeArquivo(FTemporario);
        b->SetSaida(FSaida.get());
        b->SetLinhasBuffer(FOrtaTXT.LinhasBuffer());
        b->SetGravado(false);
        b->Conteudo().clear();
        b->ZeraContagem();
        b->LeSeparadores();
        if (auto* bloco = dynamic_cast<TBlocoEFD*>(b))
            bloco->QtdLinhas() = 0;
    }

    // No result is read from these checks, so the generation goes on unless Check itself throws.
    FOrtaTXT.Check(
        FDT_INI.day() == 1,
        QStringLiteral(
            "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    FOrtaTXT.Check(FDT_INI <= FDT_FIN,
                   QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    if (FChecaDataAtual) {
        const QDate hoje = QDate::currentDate();
        const QLocale loc;
        FOrtaTXT.Check(
            FDT_FIN <= hoje,
            QStringLiteral("CHECAGEM INICIAL: A data final \"%s\" não pode ser superior a data "
                           "atual \"%s\"!"),
            {loc.toString(FDT_FIN, QLocale::ShortFormat), loc.toString(hoje, QLocale::ShortFormat)});
    }
    // Compares with the real length of the month: 28 February passes in 2023 but not in 2024,
    // which has 29 days.
    FOrtaTXT.Check(
        FDT_FIN.day() == FDT_FIN.daysInMonth(),
        QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));

    ZeraTotais();
    FBloco_9->Registro9990()->QTD_LIN_9 = 0;
    FBloco_9->Registro9999()->QTD_LIN = 0;
    FBloco_9->Registro9900()->Clear();
    // Set last, so an exception in any step above leaves the object idle and the next call starts
    // over.
    FInicializado = true;
}

void TComponenteEFD::SaveFileTXT() {
    // Missing settings raise before anything is touched: the caller's registers stay for a second try.
    IniciaGeracao();
    // Created after IniciaGeracao succeeds, so its clean-up covers the writing only and the
    // registers survive a refused start.
    ortaga::AoSair encerra([this] { EncerraGeracao(); });
    EscreveArquivo();
}

void TComponenteEFD::EncerraGeracao() {
    // The blocks hold plain pointers to the output, so they are detached before RemoveTemporario
    // destroys it.
    LigaSaida(nullptr);
    RemoveTemporario();
    LimpaRegistros();
    FOrtaTXT.Conteudo().clear();
    FInicializado = false;
}

void TComponenteEFD::LigaSaida(TArquivoTXT* saida) {
    for (TOrtaSPED* b : Blocos())
        b->SetSaida(saida);
}

void TComponenteEFD::RemoveTemporario() {
    // The output object goes before its file is deleted. An empty FTemporario means that no file
    // was created or that it already has its final name.
    FSaida.reset();
    if (FTemporario.isEmpty())
        return;
    QFile::remove(FTemporario);
    FTemporario.clear();
}

// Appends without looking for an equal code, so two calls with the same register give two lines.
void TComponenteEFD::AdicionaCenso(const QString& reg, int qtd) {
    TRegistro9900* r = FBloco_9->Registro9900()->New();
    r->REG_BLC = reg;
    r->QTD_REG_BLC = qtd;
}

void TComponenteEFD::AdicionaCensoBloco(const std::vector<TLinhaCenso>& linhas) {
    for (const TLinhaCenso& l : linhas)
        AdicionaCenso(l.first, l.second);
}

// The order matters: the buffer is emptied only after its lines have gone out.
void TComponenteEFD::Descarrega(TOrtaSPED* bloco) {
    bloco->WriteBuffer();
    bloco->Conteudo().clear();
    bloco->SetGravado(true);
}

// The census is taken after the closer, when the block has nothing more to write. A skipped block
// is still marked as written, but adds no census lines.
void TComponenteEFD::WriteBlocoEFD(TBlocoEFD* bloco, bool gerar) {
    if (gerar) {
        bloco->WriteAbertura();
        bloco->WriteRegistros();
        bloco->WriteFechamento(bloco->EventosFechamento());
        AdicionaCensoBloco(bloco->Censo());
        Descarrega(bloco);
    } else {
        bloco->Conteudo().clear();
        bloco->SetGravado(true);
    }
}

void TComponenteEFD::WriteBlocoEmPartes(TBlocoEFD* bloco, bool FechaBloco) {
    // A block opened without data has no later portions to wait for, so it is closed in this same
    // call.
    if (bloco->Abertura().IND_MOV() == imSemDados)
        FechaBloco = true;
    // The opener goes out with the first portion only; each portion writes what was added since.
    bloco->WriteAbertura();
    bloco->WriteRegistros();
    bloco->WriteBuffer();
    bloco->Conteudo().clear();
    if (!FechaBloco)
        return;
    // The earlier lines are already out and the buffer was emptied, so the flush below carries
    // just the closer.
    bloco->WriteFechamento(bloco->EventosFechamento());
    AdicionaCensoBloco(bloco->Censo());
    Descarrega(bloco);
}

void TComponenteEFD::WriteBloco_9() {
    TBloco_9* b = FBloco_9.get();
    // A second call would add the census lines and the totals again.
    if (b->Gravado())
        return;
    // Blocks still pending must come first, since their counts belong in the census and in the
    // total.
    WriteAntesDoBloco9();
    AdicionaCenso(QStringLiteral("9001"), 1);
    b->WriteRegistro9001();
    AdicionaCenso(QStringLiteral("9900"), 0);
    TRegistro9900List* lista = b->Registro9900();
    // The list already holds its own 9900 entry, and the entries for 9990 and 9999 are still to
    // come. With nothing but block 9, Count() is 2 and the result is 4, one for each of 9001,
    // 9900, 9990 and 9999.
    lista->Last()->QTD_REG_BLC = lista->Count() + 2;
    AdicionaCenso(QStringLiteral("9990"), 1);
    AdicionaCenso(QStringLiteral("9999"), 1);
    b->WriteRegistro9900();
    b->WriteRegistro9990();
    // Every line the blocks stored; blocks left out by their period gate stored none.
    int total = b->Registro9990()->QTD_LIN_9;
    for (TOrtaSPED* bloco : Blocos())
        if (bloco != b)
            total += bloco->LinhasGravadas();
    b->Registro9999()->QTD_LIN = total;
    b->WriteRegistro9999();
    Descarrega(b);
    // Closed before the rename, so that the output's name never points to a file still being
    // written.
    if (FSaida)
        FSaida->Fecha();

    // The file is whole: it takes its name, replacing whatever has it now.
    std::error_code erro;
    // Unlike QFile::rename, this replaces an existing file. On failure FTemporario keeps its name,
    // so that RemoveTemporario can still delete the file.
    std::filesystem::rename(caminho(FTemporario), caminho(NomeArquivo()), erro);
    if (erro)
        throw EOrtaTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                    .arg(NomeArquivo(), QString::fromStdString(erro.message())));
    FTemporario.clear();
}

} // namespace ortaga::fiscal::sped::efd
