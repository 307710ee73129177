#include "OrtaSPEDFiscal.h"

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

// Census rows of block 0 that follow its counters, in census order.
struct Contador0 {
    const char* reg;
    int (TBloco_0::*contador)() const;
};
constexpr Contador0 kContadores0[] = {
    {"0150", &TBloco_0::Registro0150Count}, {"0175", &TBloco_0::Registro0175Count},
    {"0190", &TBloco_0::Registro0190Count}, {"0200", &TBloco_0::Registro0200Count},
    {"0205", &TBloco_0::Registro0205Count}, {"0206", &TBloco_0::Registro0206Count},
    {"0210", &TBloco_0::Registro0210Count}, {"0220", &TBloco_0::Registro0220Count},
    {"0221", &TBloco_0::Registro0221Count}, {"0300", &TBloco_0::Registro0300Count},
    {"0305", &TBloco_0::Registro0305Count}, {"0400", &TBloco_0::Registro0400Count},
    {"0450", &TBloco_0::Registro0450Count}, {"0460", &TBloco_0::Registro0460Count},
    {"0500", &TBloco_0::Registro0500Count}, {"0600", &TBloco_0::Registro0600Count},
};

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
    try {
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
    } catch (...) {
        LimpaRegistros();
        FOrtaTXT.Conteudo().clear();
        FInicializado = false;
        throw;
    }
    LimpaRegistros();
    FOrtaTXT.Conteudo().clear();
    FInicializado = false;
}

void TOrtaSPEDFiscal::AdicionaCenso(const QString& reg, int qtd) {
    TRegistro9900* r = FBloco_9->Registro9900()->New();
    r->REG_BLC = reg;
    r->QTD_REG_BLC = qtd;
}

void TOrtaSPEDFiscal::AdicionaCensoBloco(TBlocoEFD* bloco) {
    if (bloco->Abertura().IND_MOV != imComDados)
        return;
    std::vector<TLinhaCenso> linhas;
    bloco->Censo(linhas);
    for (const TLinhaCenso& l : linhas)
        if (l.second > 0)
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
    AdicionaCenso(QStringLiteral("0000"), 1);
    b->WriteRegistro0000();
    b->WriteRegistro0001();
    AdicionaCenso(QStringLiteral("0001"), 1);
    if (b->Tem0002())
        AdicionaCenso(QStringLiteral("0002"), 1);
    if (b->Registro0001()->IND_MOV == imComDados) {
        if (b->Registro0005Count() > 0)
            AdicionaCenso(QStringLiteral("0005"), b->Registro0005Count());
        if (b->Registro0015Count() > 0)
            AdicionaCenso(QStringLiteral("0015"), b->Registro0015Count());
        AdicionaCenso(QStringLiteral("0100"), 1);
        for (const Contador0& c : kContadores0) {
            const int n = (b->*c.contador)();
            if (n > 0)
                AdicionaCenso(QLatin1String(c.reg), n);
        }
    }
    AdicionaCenso(QStringLiteral("0990"), 1);
    b->WriteRegistro0990();
    Descarrega(b);
}

void TOrtaSPEDFiscal::WriteBlocoEFD(TBlocoEFD* bloco, bool gerar) {
    if (gerar) {
        AdicionaCenso(QString(bloco->Letra()) + QLatin1String("001"), 1);
        bloco->WriteAbertura();
        bloco->WriteRegistros();
        AdicionaCensoBloco(bloco);
        AdicionaCenso(QString(bloco->Letra()) + QLatin1String("990"), 1);
        bloco->WriteFechamento();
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
    if (b->Abertura().IND_MOV == imSemDados)
        FechaBloco = true;
    if (b->QtdLinhas() == 0) {
        AdicionaCenso(QStringLiteral("C001"), 1);
        b->WriteAbertura();
    }
    b->WriteRegistros();
    b->WriteBuffer();
    b->Conteudo().clear();
    if (!FechaBloco)
        return;
    AdicionaCensoBloco(b);
    AdicionaCenso(QStringLiteral("C990"), 1);
    b->WriteFechamento();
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
    // Blocks left out by their period gate kept a count of 0.
    b->Registro9999()->QTD_LIN = FBloco_0->Registro0990()->QTD_LIN_0 + FBloco_1->QtdLinhas() +
                                 FBloco_B->QtdLinhas() + FBloco_C->QtdLinhas() + FBloco_D->QtdLinhas() +
                                 FBloco_E->QtdLinhas() + FBloco_G->QtdLinhas() + FBloco_H->QtdLinhas() +
                                 FBloco_K->QtdLinhas() + b->Registro9990()->QTD_LIN_9;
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
