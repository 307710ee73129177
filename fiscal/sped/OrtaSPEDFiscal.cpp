#include "OrtaSPEDFiscal.h"

#include "Guarda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ortaga::efd {

namespace {

const QDate kBlocoG(2011, 1, 1);
const QDate kBlocoK(2016, 1, 1);
const QDate kBlocoB(2019, 1, 1);

QString pastaDoPrograma() {
    const QString pasta = QCoreApplication::instance()
                              ? QCoreApplication::applicationDirPath()
                              : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::fromNativeSeparators(pasta.isEmpty() ? QDir::currentPath() : pasta) + u'/';
}

void exigeValor(const QString& value, const QString& msg) {
    if (value.isEmpty())
        throw EOrtaSPEDFiscalException(msg);
}

} // namespace

TOrtaSPEDFiscal::TOrtaSPEDFiscal() {
    FOrtaTXT.SetLinhasBuffer(1000);
    FBloco_0 = std::make_unique<TBloco_0>();
    FBloco_1 = std::make_unique<TBloco_1>();
    FBloco_B = std::make_unique<TBloco_B>();
    FBloco_C = std::make_unique<TBloco_C>();
    FBloco_D = std::make_unique<TBloco_D>();
    FBloco_E = std::make_unique<TBloco_E>();
    FBloco_G = std::make_unique<TBloco_G>();
    FBloco_H = std::make_unique<TBloco_H>();
    FBloco_K = std::make_unique<TBloco_K>();
    FBloco_9 = std::make_unique<TBloco_9>();
    for (TBlocoEFD* b :
         std::initializer_list<TBlocoEFD*>{FBloco_1.get(), FBloco_B.get(), FBloco_C.get(), FBloco_D.get(),
                                           FBloco_E.get(), FBloco_G.get(), FBloco_H.get(), FBloco_K.get()})
        b->SetBloco_0(FBloco_0.get());
    FEventsBloco_0 = std::make_unique<TEventsBloco_0>(FBloco_0.get());
    FEventsBloco_B = std::make_unique<TEventsBloco_B>();
    FEventsBloco_C = std::make_unique<TEventsBloco_C>();
    FChecksBloco_C = std::make_unique<TChecksBloco_C>();
    FEventsBloco_E = std::make_unique<TEventsBloco_E>(FBloco_E.get());
    FBloco_C->SetEventos(FEventsBloco_C.get(), FChecksBloco_C.get());
    FPath = pastaDoPrograma();
    SetDelimitador(QStringLiteral("|"));
    SetReplaceDelimitador(false);
    SetCurMascara(QStringLiteral("#0.00"));
    SetTrimString(true);
}

TOrtaSPEDFiscal::~TOrtaSPEDFiscal() = default;

std::vector<TOrtaSPED*> TOrtaSPEDFiscal::Blocos() const {
    return {FBloco_0.get(), FBloco_B.get(), FBloco_C.get(), FBloco_D.get(), FBloco_E.get(),
            FBloco_G.get(), FBloco_H.get(), FBloco_K.get(), FBloco_1.get(), FBloco_9.get()};
}

void TOrtaSPEDFiscal::SetPath(const QString& Value) {
    exigeValor(Value, QStringLiteral("Campo não pode ser vazio!"));
    FPath = QDir::fromNativeSeparators(Value);
    if (!FPath.endsWith(u'/'))
        FPath += u'/';
}

void TOrtaSPEDFiscal::SetArquivo(const QString& Value) {
    if (Value == FArquivo)
        return;
    const QString nome = QDir::fromNativeSeparators(Value);
    const int barra = nome.lastIndexOf(u'/');
    FArquivo = nome.mid(barra + 1);
    if (barra >= 0)
        SetPath(barra == 0 ? QStringLiteral("/") : nome.left(barra));
}

void TOrtaSPEDFiscal::SetDelimitador(const QString& Value) {
    exigeValor(Value, QStringLiteral("Campo não pode ser vazio!"));
    FDelimitador = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetDelimitador(Value);
}

void TOrtaSPEDFiscal::SetReplaceDelimitador(bool Value) {
    FReplaceDelimitador = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetReplaceDelimitador(Value);
}

void TOrtaSPEDFiscal::SetTrimString(bool Value) {
    FTrimString = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetTrimString(Value);
}

void TOrtaSPEDFiscal::SetCurMascara(const QString& Value) {
    exigeValor(Value, QStringLiteral("Campo não pode ser vazio! Para deixar sem mascara digite #"));
    FCurMascara = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetCurMascara(Value);
}

void TOrtaSPEDFiscal::SetOnError(TErrorEvent Value) {
    FOnError = Value;
    FOrtaTXT.SetOnError(Value);
    for (TOrtaSPED* b : Blocos())
        b->SetOnError(Value);
}

void TOrtaSPEDFiscal::SetDT_INI(const QDate& Value) {
    FDT_INI = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetDT_INI(Value);
    FBloco_0->Registro0000()->DT_INI = Value;
}

void TOrtaSPEDFiscal::SetDT_FIN(const QDate& Value) {
    FDT_FIN = Value;
    for (TOrtaSPED* b : Blocos())
        b->SetDT_FIN(Value);
    FBloco_0->Registro0000()->DT_FIN = Value;
}

void TOrtaSPEDFiscal::IniciaGeracao() {
    if (FInicializado)
        return;
    if (!FDT_INI.isValid())
        throw EOrtaSPEDFiscalException(
            QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    if (!FDT_FIN.isValid())
        throw EOrtaSPEDFiscalException(
            QStringLiteral("Informe a data final das informações contidas no arquivo!"));
    if (FArquivo.trimmed().isEmpty() || FPath.trimmed().isEmpty())
        throw EOrtaSPEDFiscalException(QStringLiteral("Caminho ou nome do arquivo não informado!"));

    FOrtaTXT.SetNomeArquivo(FPath + FArquivo);
    FOrtaTXT.Reset();
    for (TOrtaSPED* b : Blocos()) {
        b->SetNomeArquivo(FOrtaTXT.NomeArquivo());
        b->SetLinhasBuffer(FOrtaTXT.LinhasBuffer());
        b->SetGravado(false);
        b->Conteudo().clear();
        b->ZeraContagem();
        b->LeSeparadores();
    }

    FOrtaTXT.Check(
        FDT_INI.day() == 1,
        QStringLiteral(
            "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    FOrtaTXT.Check(FDT_INI <= FDT_FIN,
                   QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    FOrtaTXT.Check(
        FDT_FIN.day() == FDT_FIN.daysInMonth(),
        QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));

    FBloco_0->Registro0990()->QTD_LIN_0 = 0;
    for (TBlocoEFD* b :
         std::initializer_list<TBlocoEFD*>{FBloco_1.get(), FBloco_B.get(), FBloco_C.get(), FBloco_D.get(),
                                           FBloco_E.get(), FBloco_G.get(), FBloco_K.get(), FBloco_H.get()})
        b->QtdLinhas() = 0;
    FBloco_9->Registro9990()->QTD_LIN_9 = 0;
    FBloco_9->Registro9999()->QTD_LIN = 0;
    FBloco_9->Registro9900()->Clear();
    FInicializado = true;
}

void TOrtaSPEDFiscal::SaveFileTXT() {
    // Missing settings raise before anything is touched: the caller's registers stay for a second try.
    IniciaGeracao();
    ortaga::AoSair encerra([this] {
        LimpaRegistros();
        FOrtaTXT.Conteudo().clear();
        FInicializado = false;
    });
    WriteBloco_0();
    WriteBloco_B();
    WriteBloco_C(true);
    WriteBloco_D();
    WriteBloco_E();
    WriteBloco_G();
    WriteBloco_H();
    WriteBloco_K();
    WriteBloco_1();
    WriteBloco_9();
}

void TOrtaSPEDFiscal::AdicionaCenso(const QString& reg, int qtd) {
    TRegistro9900* r = FBloco_9->Registro9900()->New();
    r->REG_BLC = reg;
    r->QTD_REG_BLC = qtd;
}

void TOrtaSPEDFiscal::AdicionaCensoBloco(const std::vector<TLinhaCenso>& linhas) {
    for (const TLinhaCenso& l : linhas)
        AdicionaCenso(l.first, l.second);
}

void TOrtaSPEDFiscal::Descarrega(TOrtaSPED* bloco) {
    bloco->WriteBuffer();
    bloco->Conteudo().clear();
    bloco->SetGravado(true);
}

void TOrtaSPEDFiscal::WriteBloco_0() {
    TBloco_0* b = FBloco_0.get();
    if (b->Gravado())
        return;
    if (!FInicializado)
        throw EOrtaSPEDFiscalException(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
    b->WriteRegistro0000();
    b->WriteRegistro0001();
    b->WriteRegistro0990();
    AdicionaCensoBloco(b->Censo());
    Descarrega(b);
}

void TOrtaSPEDFiscal::WriteBlocoEFD(TBlocoEFD* bloco, bool gerar) {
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

void TOrtaSPEDFiscal::WriteBloco_B() {
    if (FBloco_B->Gravado())
        return;
    WriteBloco_0();
    WriteBlocoEFD(FBloco_B.get(), FDT_INI >= kBlocoB);
}

void TOrtaSPEDFiscal::WriteBloco_C(bool FechaBloco) {
    TBloco_C* b = FBloco_C.get();
    if (b->Gravado())
        return;
    WriteBloco_B();
    if (b->Abertura().IND_MOV() == imSemDados)
        FechaBloco = true;
    // The opener goes out with the first batch only; each batch writes the documents added since.
    b->WriteAbertura();
    b->WriteRegistros();
    b->WriteBuffer();
    b->Conteudo().clear();
    if (!FechaBloco)
        return;
    b->WriteFechamento();
    AdicionaCensoBloco(b->Censo());
    Descarrega(b);
}

void TOrtaSPEDFiscal::WriteBloco_D() {
    if (FBloco_D->Gravado())
        return;
    WriteBloco_C(true);
    WriteBlocoEFD(FBloco_D.get(), true);
}

void TOrtaSPEDFiscal::WriteBloco_E() {
    if (FBloco_E->Gravado())
        return;
    WriteBloco_D();
    WriteBlocoEFD(FBloco_E.get(), true);
}

void TOrtaSPEDFiscal::WriteBloco_G() {
    if (FBloco_G->Gravado())
        return;
    WriteBloco_E();
    WriteBlocoEFD(FBloco_G.get(), FDT_INI >= kBlocoG);
}

void TOrtaSPEDFiscal::WriteBloco_H() {
    if (FBloco_H->Gravado())
        return;
    WriteBloco_G();
    WriteBlocoEFD(FBloco_H.get(), true);
}

void TOrtaSPEDFiscal::WriteBloco_K() {
    if (FBloco_K->Gravado())
        return;
    WriteBloco_H();
    WriteBlocoEFD(FBloco_K.get(), FDT_INI >= kBlocoK);
}

void TOrtaSPEDFiscal::WriteBloco_1() {
    if (FBloco_1->Gravado())
        return;
    WriteBloco_K();
    WriteBlocoEFD(FBloco_1.get(), true);
}

void TOrtaSPEDFiscal::WriteBloco_9() {
    TBloco_9* b = FBloco_9.get();
    if (b->Gravado())
        return;
    WriteBloco_1();
    AdicionaCenso(QStringLiteral("9001"), 1);
    b->WriteRegistro9001();
    AdicionaCenso(QStringLiteral("9900"), 0);
    TRegistro9900List* lista = b->Registro9900();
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
}

void TOrtaSPEDFiscal::CancelaGeracao() {
    LimpaRegistros();
    FInicializado = false;
}

void TOrtaSPEDFiscal::LimpaRegistros() {
    for (TOrtaSPED* b : {static_cast<TOrtaSPED*>(FBloco_0.get()), static_cast<TOrtaSPED*>(FBloco_1.get()),
                         static_cast<TOrtaSPED*>(FBloco_B.get()), static_cast<TOrtaSPED*>(FBloco_C.get()),
                         static_cast<TOrtaSPED*>(FBloco_D.get()), static_cast<TOrtaSPED*>(FBloco_E.get()),
                         static_cast<TOrtaSPED*>(FBloco_G.get()), static_cast<TOrtaSPED*>(FBloco_H.get()),
                         static_cast<TOrtaSPED*>(FBloco_K.get()), static_cast<TOrtaSPED*>(FBloco_9.get())})
        b->LimpaRegistros();
}

} // namespace ortaga::efd
