import type { ShopSettings } from "../store/settings";

/** The shop's name, address, phone and GSTIN at the head of a print; only what is set. */
export function ShopHeader({ shop, nameSize }: { shop: ShopSettings; nameSize: number }) {
  const contact = [
    shop.phone && `Ph. : ${shop.phone}`,
    shop.gstin && `GSTIN : ${shop.gstin}`,
  ].filter(Boolean);
  if (!shop.name && !shop.address && contact.length === 0) return null;
  return (
    <header className="text-center mb-1">
      {shop.name && (
        <div className="fw-bold" style={{ fontSize: nameSize, lineHeight: 1.2 }}>
          {shop.name}
        </div>
      )}
      {shop.address && <div style={{ whiteSpace: "pre-line" }}>{shop.address}</div>}
      {contact.length > 0 && <div>{contact.join("   ")}</div>}
    </header>
  );
}
