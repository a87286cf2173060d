/*
 * Turns layout XML into a tree of controls. Create finds and loads the document, then a
 * TreeBuilder walks it depth first. An element is an include, which starts the walk again on
 * another document, a declaration, which yields no control, or a control, which gets its
 * attributes and children before it joins its parent. The builder carries the callback, the
 * manager and the name of the current layout through the whole recursion. Callback, manager and
 * parent may each be null.
 */
#include "platform/duilib/dialog_builder.h"

#include "platform/duilib/color_palette.h"
#include "platform/duilib/combo.h"
#include "platform/duilib/control_factory.h"
#include "platform/duilib/edit.h"
#include "platform/duilib/list.h"
#include "platform/duilib/list_elements.h"
#include "platform/duilib/option.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/progress.h"
#include "platform/duilib/resource_manager.h"
#include "platform/duilib/ui_log.h"
#include "platform/duilib/xml_source.h"

namespace {

// A layout that includes itself (directly or not) must not recurse forever.
constexpr int MAX_INCLUDE_DEPTH = 8;

struct BuiltIn {
    const wchar_t* tag;
    CControlUI* (*create)();
};

// Gives each class a creator of the same signature, so the table can hold them as plain function
// pointers. The caller owns the new control.
template <class Control>
CControlUI* Make()
{
    return new Control;
}

const BuiltIn BUILT_INS[] = {
    {L"Control", &Make<CControlUI>},
    {L"Container", &Make<CContainerUI>},
    {L"VerticalLayout", &Make<CVerticalLayoutUI>},
    {L"HorizontalLayout", &Make<CHorizontalLayoutUI>},
    {L"TabLayout", &Make<CTabLayoutUI>},
    {L"Label", &Make<CLabelUI>},
    {L"Text", &Make<CTextUI>},
    {L"Button", &Make<CButtonUI>},
    {L"Option", &Make<COptionUI>},
    {L"Progress", &Make<CProgressUI>},
    {L"Slider", &Make<CSliderUI>},
    {L"Edit", &Make<CEditUI>},
    {L"RichEdit", &Make<CRichEditUI>},
    {L"Combo", &Make<CComboUI>},
    {L"List", &Make<CListUI>},
    {L"ListEx", &Make<CListExUI>},
    {L"ListLabelElement", &Make<CListLabelElementUI>},
    {L"ListTextElement", &Make<CListTextElementUI>},
    {L"ListContainerElement", &Make<CListContainerElementUI>},
    {L"ColorPalette", &Make<CColorPaletteUI>},
};

// Layouts are given by name or, in tests and small windows, as XML text.
bool IsLayoutText(const CDuiString& source)
{
    // Nothing but white space may stand before the first '<': "  <Window>" is layout text, "a<b"
    // is a name. Left returns a copy, so Trim leaves the source as it was.
    const int start = source.Find(L'<');
    return start >= 0 && source.Left(start).Trim().IsEmpty();
}

class TreeBuilder {
public:
    TreeBuilder(IDialogBuilderCallback* callback, CPaintManagerUI* manager, const CDuiString& file)
        : m_callback(callback), m_manager(manager), m_file(file)
    {
    }

    // Builds the document's controls under parent; returns the first one.
    CControlUI* BuildDocument(const pugi::xml_document& document, CControlUI* parent, int depth)
    {
        pugi::xml_node root = document.document_element();
        // A Window root is no control itself, it just wraps its children; any other root goes
        // through BuildNode like a nested element.
        if (XmlText(root.name()) != L"Window") {
            return BuildNode(root, parent, depth);
        }
        // An included layout may have a Window root too, but its attributes are ignored: the
        // outermost document, at depth 0, describes the window.
        if (m_manager != nullptr && depth == 0) {
            m_manager->SetWindowAttributes(XmlAttributes(root));
        }
        return BuildChildren(root, parent, depth);
    }

private:
    CControlUI* BuildChildren(const pugi::xml_node& node, CControlUI* parent, int depth)
    {
        CControlUI* first = nullptr;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            CControlUI* built = BuildNode(child, parent, depth);
            if (built == nullptr) {
                continue;
            }
            // With a parent, the built controls already belong to it and the first is merely
            // reported back.
            if (first == nullptr) {
                first = built;
            } else if (parent == nullptr) {
                // Without a parent only one control can be handed back.
                delete built;
            }
        }
        return first;
    }

    CControlUI* BuildNode(const pugi::xml_node& node, CControlUI* parent, int depth)
    {
        CDuiString tag = XmlText(node.name());
        if (tag == L"Include") {
            return BuildInclude(node, parent, depth);
        }
        // Declarations return null, so BuildChildren never takes one for the first control. They
        // are handed over in document order, while controls look up their defaults as they are
        // built, so a Default placed after a control comes too late for it.
        if (tag == L"Style" || tag == L"Default" || tag == L"Font" || tag == L"Image") {
            Declare(tag, node);
            return nullptr;
        }
        CControlUI* control = CreateByTag(tag);
        if (control == nullptr) {
            UiLog(L"layout %s: unknown tag <%s> skipped\n", m_file.GetData(), tag.GetData());
            return nullptr;
        }
        if (m_manager != nullptr) {
            // Joined without initialisation so that "style" finds the
            // window's styles; DoInit runs once the tree is attached.
            control->SetManager(m_manager, nullptr, false);
            // The tag's defaults are applied first, so that the node's own attributes come later
            // and can override them.
            if (const AttributeList* defaults = m_manager->GetDefaultAttributeList(tag)) {
                control->SetAttributeList(*defaults);
            }
        }
        control->SetAttributeList(XmlAttributes(node));
        // Children of a control that is no container are ignored. For a container, the nested
        // BuildNode calls add the children themselves, so the returned first child is not needed.
        if (control->GetInterface(DUI_CTR_CONTAINER) != nullptr) {
            BuildChildren(node, control, depth);
        }
        // A parent that is no container, or that refuses the control, has not taken ownership, so
        // the control is deleted here.
        if (parent != nullptr && !AddToParent(control, parent)) {
            delete control;
            return nullptr;
        }
        return control;
    }

    CControlUI* CreateByTag(const CDuiString& tag)
    {
        // Built-in classes are tried first, so a callback cannot replace one under the same tag.
        if (CControlUI* control = CDialogBuilder::CreateBuiltIn(tag)) {
            return control;
        }
        if (m_callback != nullptr) {
            if (CControlUI* control = m_callback->CreateControl(tag)) {
                return control;
            }
        }
        return CControlFactory::GetInstance()->CreateControl(tag);
    }

    static bool AddToParent(CControlUI* control, CControlUI* parent)
    {
        auto* container = static_cast<CContainerUI*>(parent->GetInterface(DUI_CTR_CONTAINER));
        return container != nullptr && container->Add(control);
    }

    CControlUI* BuildInclude(const pugi::xml_node& node, CControlUI* parent, int depth)
    {
        pugi::xml_document included;
        CDuiString source = XmlText(node.attribute("source").value());
        // The outermost document has depth 0, so included ones reach depth 8 at most; an include
        // met at that depth is logged and skipped, and the rest of the layout is still built.
        if (depth >= MAX_INCLUDE_DEPTH || source.IsEmpty() || !LoadXmlDocument(source, included)) {
            UiLog(L"layout %s: include \"%s\" not built\n", m_file.GetData(), source.GetData());
            return nullptr;
        }
        // Log messages name the layout being read, so the included name replaces the includer's
        // during the nested build and is put back afterwards.
        const CDuiString includer = m_file;
        m_file = source;
        CControlUI* built = BuildDocument(included, parent, depth + 1);
        m_file = includer;
        return built;
    }

    void Declare(const CDuiString& tag, const pugi::xml_node& node)
    {
        bool shared = ParseBool(XmlText(node.attribute("shared").value()));
        if (tag == L"Style") {
            CDuiString name = XmlText(node.attribute("name").value());
            AttributeList attributes = XmlAttributes(node, {"name", "shared"});
            // Without a manager a style goes to the shared set whatever its shared attribute says,
            // while defaults and fonts are dropped.
            if (m_manager != nullptr) {
                m_manager->AddStyle(name, attributes, shared);
            } else {
                CPaintManagerUI::AddSharedStyle(name, attributes);
            }
        } else if (tag == L"Default" && m_manager != nullptr) {
            m_manager->AddDefaultAttributeList(XmlText(node.attribute("class").value()), XmlAttributes(node, {"class", "shared"}));
        } else if (tag == L"Font" && m_manager != nullptr) {
            m_manager->AddFontDefinition(XmlAttributes(node));
        }
        // Image declarations belong to the resource list and the render half.
    }

    // The builder deletes neither the callback nor the manager, and checks both for null before
    // use.
    IDialogBuilderCallback* m_callback;
    CPaintManagerUI* m_manager;
    // The layout being built, for the log.
    CDuiString m_file;
};

}  // namespace

CControlUI* CDialogBuilder::Create(LPCTSTR fileOrXml, LPCTSTR, IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                                   CControlUI* parent)
{
    CDuiString source(fileOrXml);
    // A name found in the resource list is replaced by its listed path; otherwise the argument is
    // used as given, be it a file or XML text.
    CDuiString listed = CResourceManager::GetInstance()->GetXmlPath(source);
    const CDuiString file = listed.IsEmpty() ? source : listed;
    // The log gets a fixed label in place of XML text, which could be a whole layout.
    const CDuiString named =
        IsLayoutText(file) ? CDuiString(L"(layout text)") : CPaintManagerUI::ResolveResourcePath(file);
    pugi::xml_document document;
    if (!LoadXmlDocument(file, document)) {
        UiLog(L"layout %s cannot be read\n", named.GetData());
        return nullptr;
    }
    return TreeBuilder(callback, manager, named).BuildDocument(document, parent, 0);
}

CControlUI* CDialogBuilder::CreateBuiltIn(LPCTSTR tag)
{
    // The match is exact and case-sensitive. A null tag becomes an empty string, which matches no
    // entry.
    CDuiString wanted(tag);
    for (const BuiltIn& builtIn : BUILT_INS) {
        if (wanted == builtIn.tag) {
            return builtIn.create();
        }
    }
    return nullptr;
}
