#pragma once

#include <QMetaObject>
#include <QWidget>

#include <functional>

class QMenu;
class QTabWidget;

// Tabbed document host: one tab per screen, a screen class opened twice reuses its tab, the default
// screen comes back when the last tab is closed.
class TTDI : public QWidget {
    Q_OBJECT
public:
    using Fabrica = std::function<QWidget*(QWidget* pai)>;
    struct Classe {
        const QMetaObject* meta = nullptr;
        Fabrica criar;
        explicit operator bool() const { return meta != nullptr; }
    };
    template <class T> static Classe classe() {
        return {&T::staticMetaObject, [](QWidget* pai) -> QWidget* { return new T(pai); }};
    }

    // A host inside `owner`; with a default class, its screen opens as the first tab.
    explicit TTDI(QWidget* owner) : TTDI(owner, Classe()) {}
    TTDI(QWidget* owner, Classe formPadrao);
    ~TTDI() override;

    void MostrarFormulario(const Classe& classe, bool multi = false);
    template <class T> void MostrarFormulario(bool multi = false) { MostrarFormulario(classe<T>(), multi); }
    // Closes the active tab, or every tab (a screen that refuses to close keeps its tab).
    void Fechar(bool todas);
    QWidget* Formulario(int pagina) const;
    int Pagina(const QMetaObject& meta) const;
    QTabWidget* GetPageControl() const { return FPageControl; }
    const Classe& FormPadrao() const { return FFormPadrao; }
    void setFormPadrao(Classe c) { FFormPadrao = std::move(c); }
    // The tab strip's context menu "pop": "Fechar janela" (Ctrl+F4) and "Fechar todas as janelas"; made the
    // first time it is switched on, taken off the strip when switched off.
    bool MostrarMenuPopup() const { return m_mostrarMenu; }
    void setMostrarMenuPopup(bool mostrar);
    QMenu* menuPopup() const { return FPopup; }
    // Calls `visitante` with the screen of every tab, in tab order, but those of the class `excluida`.
    void VisualizarAbas(const std::function<void(QWidget*)>& visitante,
                        const QMetaObject* excluida = nullptr) const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

signals:
    // The active tab changed through the host (a new tab, another tab brought to the front, a tab closed).
    void mudouAba();

private:
    void criarNovaAba(const Classe& classe);
    bool fecharAba(int indice);
    void mostrarMenu(const QPoint& ponto);
    QTabWidget* FPageControl;
    Classe FFormPadrao;
    QMenu* FPopup = nullptr;
    bool m_mostrarMenu = false;
    bool m_destruindo = false;
};
